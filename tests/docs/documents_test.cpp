// What the documents show of the switches is what the host program writes:
// the usage and a trial run over the bundled example in the README and in the
// manual page as man shows it, and the trial run in KESTRUM.DOC (indented by
// four spaces). The DOS usage that KESTRUM.DOC shows is checked against
// KESTRUM.COM's in the DOS beds.
#include <gtest/gtest.h>

#include "tests/blackbox/host_run.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Whether `document` holds the lines of `shown` one after the other, each
// behind the same indentation, the first line's.
bool Shows(const std::string& document, const std::string& shown) {
    std::vector<std::string> lines = LinesOf(document);
    std::vector<std::string> wanted = LinesOf(shown);
    for (size_t first = 0; first + wanted.size() <= lines.size(); ++first) {
        size_t indent = lines[first].size() - wanted[0].size();
        if (lines[first].size() < wanted[0].size() || lines[first].compare(indent, std::string::npos, wanted[0]) != 0 ||
            lines[first].find_first_not_of(' ') < indent) {
            continue;
        }
        bool all = true;
        for (size_t i = 1; i < wanted.size() && all; ++i) {
            const std::string& line = lines[first + i];
            all = line.size() >= indent && line.find_first_not_of(' ') >= indent && line.substr(indent) == wanted[i];
        }
        if (all) return true;
    }
    return false;
}

std::string Rendered(const std::string& page) {
    return CommandOutput("mandoc -T ascii -O width=200 " + Quoted(page) + " | col -bx");
}

TEST(Documents, ShowTheUsageAndATrialRunAsTheProgramWritesThem) {
    TemporaryDirectory temporary;
    std::string example = temporary.path() + "/example";
    ASSERT_TRUE(Shell("cp -r " + Quoted(KESTRUM_SOURCE_DIR "/examples") + " " + Quoted(example)));
    RunResult usage = RunIn(KESTRUM_BINARY, example, Output::File, kRunSeconds, {"--help"});
    RunResult trial = RunIn(KESTRUM_BINARY, example, Output::File, kRunSeconds, {"-n"});
    ASSERT_EQ(usage.status, 0);
    ASSERT_EQ(trial.status, 0);

    std::string readme = ReadFileBytes(KESTRUM_SOURCE_DIR "/README.md");
    std::string manual = Replaced(ReadFileBytes(KESTRUM_SOURCE_DIR "/platform/dos/dist/KESTRUM.DOC"),
                                  "@KESTRUM_VERSION@", KESTRUM_VERSION_TEXT);
    std::string page = Rendered(KESTRUM_MANUAL_PAGE);
    for (const RunResult* shown : {&usage, &trial}) {
        const std::string& text = shown->output;
        EXPECT_NE(readme.find("```text\n" + text + "```\n"), std::string::npos) << "README.md:\n" << text;
        EXPECT_TRUE(Shows(page, text)) << "the manual page:\n" << text;
    }
    EXPECT_TRUE(Shows(manual, trial.output)) << "KESTRUM.DOC:\n" << trial.output;
}

// A sysop reads KESTRUM.DOC on an 80-column screen, where a line of 80
// characters wraps onto the next.
TEST(Documents, KestrumDocFitsSeventyNineColumns) {
    std::string manual = ReadFileBytes(KESTRUM_SOURCE_DIR "/platform/dos/dist/KESTRUM.DOC");
    std::vector<std::string> lines = LinesOf(manual);
    ASSERT_GT(lines.size(), 100u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Replaced(lines[i], "@KESTRUM_VERSION@", KESTRUM_VERSION_TEXT).size(), 79u) << "line " << i + 1;
    }
}

}  // namespace
