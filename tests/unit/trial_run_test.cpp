// A trial run on the simulated DOS: the rows it shows, each value as a
// terminal may show it, and how it ends: as a run would up to the rewrite,
// without waiting for a key.
#include <gtest/gtest.h>

#include <random>

#include "tests/cases/case_files.h"
#include "tests/model/model.h"
#include "tests/shown.h"
#include "tests/unit/setups.h"

namespace {

using cases::At26;

const std::string kCall = At26("RING") + At26("NMBR = 5555550142");

// Up to the rewrite, the opening for writing included: what a run meets
// there, a trial run meets too.
TEST(TrialRun, EndsAsARunDoesWhenTheRunFailsBeforeItWrites) {
    for (const Arrangement& setup : SetupsOfEveryEnd()) {
        Outcome run = RunWith(setup, {});
        Outcome trial = RunWith(setup, {"/T"});
        if (run.status == 0 && run.output.empty()) {
            EXPECT_EQ(trial.status, 0) << setup.what;
            EXPECT_EQ(trial.output.rfind("KESTRUM trial run", 0), 0u) << setup.what;
        } else {
            EXPECT_EQ(trial.status, run.status) << setup.what;
            EXPECT_EQ(trial.error, run.error) << setup.what;
            // After the rows it showed, the run's end; its report names the
            // trial's own call.
            std::string messages = trial.output.substr(cases::MessagesStart(trial.output));
            EXPECT_EQ(ReportWithoutLocation(messages), ReportWithoutLocation(run.output)) << setup.what;
            EXPECT_EQ(trial.output.rfind("KESTRUM trial run", 0), 0u) << setup.what;
        }
    }
}

TEST(TrialRun, AtTheConsoleReportsAFailureWithoutWaitingForAKey) {
    sim::Dos& dos = Arrange({"an empty batch file", kCall, ""}, {"/T"});
    dos.standardOutputInfo = sim::kConsoleDeviceWord;
    dos.keysAfterPrompt = {"x"};

    EXPECT_EQ(RunProgramOnSim(), 255);

    std::string output = dos.standardOutput;
    EXPECT_EQ(ReportWithoutLocation(output.substr(cases::MessagesStart(output))), ReportPrefixFor("Error 62 occurred"));
    EXPECT_EQ(dos.standardOutput.find("Hit any key"), std::string::npos);
    EXPECT_EQ(dos.keysRead, 0);
    dos.keysAfterPrompt.clear();
}

// The trial's rows by their labels.
std::string Row(const std::string& output, const std::string& label) {
    size_t at = output.find(label);
    if (at == std::string::npos) return "<no " + label + ">";
    at += label.size();
    return output.substr(at, output.find("\r\n", at) - at);
}

// A value as a trial run shows it.
std::string AsTrialShows(const std::string& bytes) {
    std::string shown = "\"";
    for (unsigned char c : bytes) {
        char escaped[8];
        snprintf(escaped, sizeof(escaped), c >= 32 && c < 127 ? "%c" : "<%02X>", c);
        shown += escaped;
    }
    return shown + "\"";
}

TEST(TrialRun, NumbersTheDecidingLineAmongEveryLineOfTheLog) {
    std::string quiet;
    for (int i = 0; i < 3000; ++i) quiet += "NMBR RING 10:41:07 [FE]   Front end waiting for call\r\n";
    std::string decider = "12-22-26 10:41:07 [MDM]  NMBR = 5550188" + std::string(120, ' ');
    Outcome trial = RunWith({"a long log", kCall + quiet + decider + "\r\n" + At26("CONNECT 2400"), "GO\r\n"}, {"/T"});
    EXPECT_EQ(Row(trial.output, "Deciding line:    "), "3003 " + AsTrialShows(decider.substr(0, 100)) + "...");
    EXPECT_EQ(Row(trial.output, "Number found:     "), "\"5550188\"");
}

// The trial cuts what it shows only past its limits: a deciding line after
// 100 characters, a name looked for after the 79 bytes DOS is handed.
TEST(TrialRun, CutsWhatItShowsOnlyPastItsLimits) {
    for (size_t length : {99, 100, 101}) {
        std::string decider = "12-22-26 10:41:07 [MDM]  NMBR = 5550188";
        decider += std::string(length - decider.size(), 'x');
        Outcome trial = RunWith({"a deciding line", At26("RING") + decider + "\r\n", "GO\r\n"}, {"/T"});
        std::string shown = length > 100 ? AsTrialShows(decider.substr(0, 100)) + "..." : AsTrialShows(decider);
        EXPECT_EQ(Row(trial.output, "Deciding line:    "), "2 " + shown) << length << " characters";
    }
    for (size_t length : {78, 79, 80, 120}) {
        std::string name = std::string(length - 4, 'L') + ".LOG";
        Arrangement setup{"a long missing log name", kMissing, "GO\r\n",
                          [name](sim::Dos&) { sim::AddFile("C:\\KESTRUM.CFG", name + "\r\nBBSBATCH.BAT\r\nBBS\r\n"); }};
        Outcome trial = RunWith(setup, {"/T"});
        EXPECT_EQ(Row(trial.output, "Not found:        "), "the log, looked for as " + AsTrialShows(name.substr(0, 79)))
            << length << " bytes";
    }
}

// The lines a trial passes over unread count as read, whatever ends them: a
// deciding line after a long stretch passed over, the last line, and a line
// too long that follows them have the numbers reading every line gives them.
TEST(TrialRun, CountsTheLinesItPassesOver) {
    std::string quiet;
    for (int i = 0; i < 3000; ++i) quiet += At26("OK");
    std::string mixedEnds;
    for (int i = 0; i < 500; ++i) mixedEnds += At26("OK") + "a\n" + "b\r" + "c\r" + std::string(600, '\0') + "\n";
    const std::string kTooLong = std::string(40000, 'x') + "\r\n";
    struct Case {
        const char* name;
        std::string log;
        bool tooLong;
    };
    const Case kCases[] = {
        {"a ring as the last line", kCall + quiet + At26("RING"), false},
        {"a report amid lines passed over", kCall + mixedEnds + At26("NMBR = 5550188") + quiet, false},
        {"a report after mixed line ends", kCall + quiet + At26("RING") + mixedEnds + At26("NMBR = 1") + "end", false},
        {"a line too long after the deciding one", kCall + mixedEnds + At26("NMBR = 2") + quiet + kTooLong, true},
    };
    for (const Case& c : kCases) {
        Outcome trial = RunWith({"counted lines", c.log, "GO\r\n"}, {"/T"});
        std::vector<std::string> lines = model::LogLines(c.log);
        if (c.tooLong) {
            size_t number = lines.size();
            EXPECT_NE(trial.output.find("FE.LOG line " + std::to_string(number) + " is longer than 32,767 bytes"),
                      std::string::npos)
                << c.name << ": " << trial.output;
            continue;
        }
        std::string row = Row(trial.output, "Deciding line:    ");
        EXPECT_EQ(row.substr(0, row.find(' ')), std::to_string(model::DecidingLine(lines))) << c.name;
    }
}

// Random setups: what the trial shows it would write is what the run writes.
TEST(TrialRun, ShowsTheLineTheRunWrites) {
    const std::vector<std::string> kLogPieces = {"\r\n",       "\r",   "\n",   std::string(1, '\0'),
                                                 " ",          "RING", "NMBR", "12-22-26 10:41:07 [MDM]  ",
                                                 "5555550142", "=",    ";",    "\x1b",
                                                 "\t",         "+",    "\xe9", "\x7f"};
    const std::vector<std::string> kBatchPieces = {"GO", " ", "BBS", "/N2", "\n", "\r\n", "\r", "\x1b", "\t"};
    std::mt19937 random(18);
    auto pick = [&random](const std::vector<std::string>& pieces, size_t length) {
        std::string text;
        while (text.size() < length) text += pieces[random() % pieces.size()];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string log = pick(kLogPieces, random() % 300);
        std::string batch = pick(kBatchPieces, 1 + random() % 40);
        if (batch.find_first_of("\r\n") == 0) batch = "GO" + batch;
        Arrangement setup{"random", log, batch};
        Outcome trial = RunWith(setup, {"-n"});
        Outcome run = RunWith(setup, {});
        std::string inputs = "log \"" + Shown(log) + "\", batch file \"" + Shown(batch) + "\"";
        ASSERT_EQ(run.status, 0) << inputs;
        ASSERT_EQ(trial.status, 0) << inputs;
        std::string written = sim::FileBytes("C:\\BBSBATCH.BAT");
        ASSERT_EQ(Row(trial.output, "Batch line after: ") + "\r\n",
                  AsTrialShows(written.substr(0, written.size() - 2)) + "\r\n")
            << inputs;
        std::vector<std::string> lines = model::LogLines(log);
        std::string word = model::NumberWord(lines);
        ASSERT_EQ(Row(trial.output, "Number found:     "),
                  word.size() > 20 ? AsTrialShows(word.substr(0, 20)) + "..." : AsTrialShows(word))
            << inputs;
        size_t dropped = model::Lines(batch).size() - 1;
        ASSERT_EQ(Row(trial.output, "Lines dropped:    "),
                  dropped == 0   ? "none"
                  : dropped == 1 ? "1, the line after the first"
                                 : std::to_string(dropped) + ", every line after the first")
            << inputs;
        size_t deciding = model::DecidingLine(lines);
        std::string decidingRow = Row(trial.output, "Deciding line:    ");
        ASSERT_EQ(decidingRow.substr(0, decidingRow.find(' ')), deciding == 0 ? "none" : std::to_string(deciding))
            << inputs;
    }
}

}  // namespace
