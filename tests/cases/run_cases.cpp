#include "tests/cases/run_cases.h"

#include <stdio.h>

#include <algorithm>

#include "tests/blackbox/host_run.h"
#include "tests/cases/case_groups.h"

namespace cases {
namespace {

// The groups in the order a run meets their rules.
std::vector<RunCase> MakeCases() {
    std::vector<RunCase> all;
    for (std::vector<RunCase> group :
         {SwitchCases(), ConfigurationCases(), MissingFileCases(), LogCases(), NumberWordCases(), NumberRuleCases(),
          StampCases(), BatchLineCases(), StatusCases(), TrialCases(), NameCases(), HostDeviceCases()}) {
        for (RunCase& c : group) all.push_back(std::move(c));
    }
    return all;
}

// The block of lines after `opening` in a document, up to the line `closing`,
// each line ended by `lineEnd`, `indent` bytes taken off the start of each.
std::string Block(const std::string& path, const std::string& opening, const std::string& closing, size_t indent,
                  const std::string& lineEnd) {
    // The text must contain `opening` exactly, line ends included. `closing` is compared with
    // whole lines before the indent is taken off, and if it does not turn up, the block runs to
    // the end of the text.
    std::string text = ReadFileBytes(path);
    size_t at = text.find(opening);
    // Returns a text that no program output will match, so a moved or reworded heading fails the
    // help cases. An empty string would not do: ExpectHostCaseEnd takes an empty hostOutput to
    // mean that there is none.
    if (at == std::string::npos) return "<no usage in " + path + ">";
    at += opening.size();
    std::string block;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == closing) break;
        // A line shorter than the indent would make substr throw, so the cut is limited to the
        // line's length.
        block += line.substr(std::min(indent, line.size())) + lineEnd;
        // When the last line has no LF, `end` is the text's size and this steps past it, which
        // ends the loop.
        at = end + 1;
    }
    return block;
}

}  // namespace

std::string DocumentedHostUsage() {
    return Block(KESTRUM_SOURCE_DIR "/README.md", "`kestrum --help` shows:\n\n```text\n", "```", 0, "\n");
}

// The usage is indented by four spaces and ends at the first empty line, hence the empty
// `closing`. Lines get CR LF, as the program writes them under DOS.
std::string DocumentedDosUsage() {
    std::string usage =
        Block(KESTRUM_SOURCE_DIR "/platform/dos/dist/KESTRUM.DOC", "KESTRUM /? shows:\n\n", "", 4, "\r\n");
    size_t version = usage.find("@KESTRUM_VERSION@");
    // 17 is the length of the placeholder @KESTRUM_VERSION@ and must change with it. The
    // replacement is the same text the version cases expect.
    if (version != std::string::npos) usage.replace(version, 17, KESTRUM_VERSION_TEXT);
    return usage;
}

// True for a case that passes words and expects its starting files back unchanged. The lists are
// compared in order, so the same files listed differently do not count. The size test must come
// before std::equal, which is given no end for the second list and would read past it.
bool TouchesNoFile(const RunCase& c) {
    return !c.arguments.empty() && c.after.size() == c.files.size() &&
           std::equal(c.files.begin(), c.files.end(), c.after.begin(),
                      [](const CaseFile& a, const CaseFile& b) { return a.name == b.name && a.bytes == b.bytes; });
}

HostOutput AsOnHost(const std::string& dos) {
    size_t messages = MessagesStart(dos);
    auto lines = [](const std::string& text) {
        std::string ended;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            ended += text[i];
        }
        return ended;
    };
    return {lines(dos.substr(0, messages)), lines(dos.substr(messages))};
}

// The table is built on the first call and lives until the program ends, so references to its
// cases stay valid. That call reads the string constants above, so it must not come from another
// file's static initializer.
const std::vector<RunCase>& RunCases() {
    static const std::vector<RunCase> all = MakeCases();
    return all;
}

// GoogleTest finds this function by the argument's type and uses it to print a case; without it, a
// failure would show the object's raw bytes.
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name << " (" << c.what << ")";
}

// The status is compared as text, because it reaches this function as text. Both checks are
// EXPECT, so a wrong status does not hide wrong output.
void ExpectEnd(const std::string& what, int expectedStatus, const std::string& expectedOutput,
               const std::string& status, const std::string& output) {
    EXPECT_EQ(status, std::to_string(expectedStatus)) << what;
    EXPECT_TRUE(OutputMatches(expectedOutput, output))
        << what << "\n  expected: " << Shown(expectedOutput) << "\n  output:   " << Shown(output);
}

// Asks `fileOf` for the bytes of the files listed in `after`; a file not listed goes unchecked. A
// file expected as "<missing>" is compared like the others, so `fileOf` has to return that very
// text when the file does not exist.
void ExpectCaseEnd(const RunCase& c, const std::string& status, const std::string& output,
                   const std::function<std::string(const std::string& name)>& fileOf) {
    ExpectEnd(c.what, c.status, c.output, status, output);
    for (const CaseFile& file : c.after) {
        std::string bytes = fileOf(file.name);
        EXPECT_EQ(bytes, file.bytes) << c.what << ": " << file.name << "\n  " << Shown(bytes);
    }
}

void ExpectHostCaseEnd(const RunCase& c, const std::string& directory, const std::string& status,
                       const HostOutput& written, const std::function<std::string(const std::string& name)>& fileOf) {
    HostOutput expected = c.hostOutput.empty() ? AsOnHost(c.output) : HostOutput{c.hostOutput, ""};
    if (!c.hostCause.empty()) expected.errors += "kestrum: " + directory + c.hostCause + "\n";
    ExpectEnd(c.what + " (standard error)", c.status, expected.errors, status, written.errors);
    ExpectEnd(c.what + " (standard output)", c.status, expected.output, status, written.output);
    for (const CaseFile& file : c.hostAfter.empty() ? c.after : c.hostAfter) {
        std::string bytes = fileOf(file.name);
        EXPECT_EQ(bytes, file.bytes) << c.what << ": " << file.name << "\n  " << Shown(bytes);
    }
}

// GoogleTest accepts letters, digits and underscores in these names and needs them to be unique,
// so a new case must keep to both.
std::string NameOfCase(const testing::TestParamInfo<RunCase>& info) {
    return info.param.name;
}

// Compares byte for byte, except that the first XXXX:XXXX in the expected text stands for an
// address that changes between runs. Its eight X positions accept a digit or a capital A to F.
bool OutputMatches(const std::string& expected, const std::string& output) {
    // Equal sizes are a precondition for the loop, which uses one index for both strings.
    if (expected.size() != output.size()) return false;
    size_t location = expected.find("XXXX:XXXX");
    for (size_t i = 0; i < expected.size(); ++i) {
        // The placeholder is nine characters long with the colon at offset 4, which must match
        // literally. Found at 20, it leaves 20 to 23 and 25 to 28 open.
        bool wild = location != std::string::npos && i >= location && i < location + 9 && i != location + 4;
        if (wild) {
            char c = output[i];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
        } else if (expected[i] != output[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace cases
