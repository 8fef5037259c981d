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
// 100 characters, a name looked for after the 79 bytes DOS is handed, a
// number found after 20 characters.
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
    for (size_t length : {20, 21, 90}) {
        std::string word(length, '7');
        Outcome trial = RunWith({"a long number word", At26("NMBR = " + word), "GO\r\n"}, {"/T"});
        std::string shown = length > 20 ? AsTrialShows(word.substr(0, 20)) + "..." : AsTrialShows(word);
        EXPECT_EQ(Row(trial.output, "Number found:     "), shown) << length << " characters";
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

// Every reason a trial gives for a line that gets no number.
TEST(TrialRun, SaysWhyNoNumberIsStamped) {
    struct Case {
        const char* what;
        std::string log;
        std::string found;
        std::string stamped;
    };
    const Case kCases[] = {
        {"a log without a report", At26("CONNECT 2400"), "\"\"", "\"\" (no number: no line decides)"},
        {"a ring last", kCall + At26("RING"), "\"\"", "\"\" (no number: the last report is a ring)"},
        {"a report of no word", At26("NMBR =  "), "\"\"", "\"\" (no number: the number report holds none)"},
        {"a word of 21 characters", At26("NMBR = 123456789012345678901"), "\"12345678901234567890\"...",
         "\"\" (refused: longer than 20 characters)"},
        {"a foreign character", At26("NMBR = 555;0142"), "\"555;0142\"",
         "\"\" (refused: not digits, letters, + - and . alone)"},
        {"a leading -", At26("NMBR = -5550142"), "\"-5550142\"", "\"\" (refused: begins with - or .)"},
        {"a leading .", At26("NMBR = .5550142"), "\".5550142\"", "\"\" (refused: begins with - or .)"},
        {"a device name", At26("NMBR = lpt2.TXT"), "\"lpt2.TXT\"", "\"\" (refused: a DOS device name)"},
        {"a number", kCall, "\"5555550142\"", "\"555-555-0142\""},
    };
    for (const Case& c : kCases) {
        Outcome trial = RunWith({c.what, c.log, "GO\r\n"}, {"/T"});
        EXPECT_EQ(trial.status, 0) << c.what;
        EXPECT_EQ(Row(trial.output, "Number found:     "), c.found) << c.what;
        EXPECT_EQ(Row(trial.output, "Number stamped:   "), c.stamped) << c.what;
    }
}

// Whatever KESTRUM.CFG, the log and the batch file hold, no byte outside
// printable ASCII reaches the terminal as it stands.
TEST(TrialRun, ShowsEachByteOutsidePrintableAsciiAsItsCode) {
    std::string bytes;
    for (int c = 1; c < 256; ++c) {
        // A line end, or a Ctrl-Z, would end the marker's line.
        if ((c >= ' ' && c < 127) || c == '\r' || c == '\n' || c == 0x1a) continue;
        bytes += static_cast<char>(c);
    }
    std::string shown;
    for (unsigned char c : bytes) {
        char code[8];
        snprintf(code, sizeof(code), "<%02X>", c);
        shown += code;
    }
    Arrangement setup{"control bytes", At26("NMBR = \x1b[2J"), "GO \x07\x9b\r\n"};
    setup.marker = bytes;
    Outcome trial = RunWith(setup, {"/T"});
    EXPECT_EQ(Row(trial.output, "Marker:           "), "\"" + shown + "\"");
    EXPECT_EQ(Row(trial.output, "Deciding line:    "), "1 \"12-22-26 10:41:07 [MDM]  NMBR = <1B>[2J\"");
    EXPECT_EQ(Row(trial.output, "Number found:     "), "\"<1B>[2J\"");
    EXPECT_EQ(Row(trial.output, "Batch line now:   "), "\"GO <07><9B>\"");
    EXPECT_EQ(Row(trial.output, "Batch line after: "), "\"GO <07><9B> BBS \"");
}

TEST(TrialRun, TellsTheLinesTheRewriteWouldDrop) {
    const std::pair<std::string, std::string> kCases[] = {
        {"GO", "none"},
        {"GO\r\n", "none"},
        {"GO\r\nECHO 2\r\n", "1, the line after the first"},
        {"GO\nECHO 2\nECHO 3", "2, every line after the first"},
        {"GO\r\n\r\n\r\n\r\n\r\n\r\n", "5, every line after the first"},
    };
    for (const auto& [batch, dropped] : kCases) {
        Outcome trial = RunWith({"lines after the first", kCall, batch}, {"/T"});
        EXPECT_EQ(Row(trial.output, "Lines dropped:    "), dropped) << Shown(batch);
    }
}

// The batch file named by KESTRUM.CFG's second line instead of BBSBATCH.BAT.
void NameTheBatchFile(sim::Dos& dos, const std::string& name) {
    dos.files["C:\\KESTRUM.CFG"].bytes = cases::Configuration("FE.LOG", name, "BBS");
}

// How the run would write the batch file, and of a device the lines it
// cannot count.
TEST(TrialRun, TellsHowTheRunWouldWriteTheBatchFile) {
    struct Case {
        const char* what;
        std::string batch;
        std::function<void(sim::Dos&)> arrange;
        std::string rewrite;
        std::string dropped;
    };
    // A first line that takes a cluster, and two once stamped.
    const std::string kFullCluster = std::string(2040, 'x') + "\r\n";
    const Case kCases[] = {
        {"a disk file", "GO\r\nECHO 2\r\n", [](sim::Dos&) {}, "a new file beside it takes its place",
         "1, the line after the first"},
        {"a disk with room for the stamped line in place of the old", kFullCluster,
         [](sim::Dos& dos) { dos.diskFree = sim::kClusterSize; }, "in place: the disk has no room for a second copy",
         "none"},
        {"a batch file whose name ends in $$$", "GO\r\n",
         [](sim::Dos& dos) {
             NameTheBatchFile(dos, "NODE2.$$$");
             sim::AddFile("C:\\NODE2.$$$", "GO\r\n");
         },
         "in place: no new file can be made beside it", "none"},
        {"the console as the batch file", "",
         [](sim::Dos& dos) {
             NameTheBatchFile(dos, "CON");
             dos.standardInput = "GO\r\nECHO 2\r\n";
         },
         "in place: the batch file is a device", "not counted: the batch file is a device"},
    };
    for (const Case& c : kCases) {
        Outcome trial = RunWith({c.what, kCall, c.batch, c.arrange}, {"/T"});
        EXPECT_EQ(trial.status, 0) << c.what << ": " << Shown(trial.output);
        EXPECT_EQ(Row(trial.output, "Rewrite:          "), c.rewrite) << c.what;
        EXPECT_EQ(Row(trial.output, "Lines dropped:    "), c.dropped) << c.what;
    }
}

// A missing file is named, with the name the check handed DOS, before the
// missing file's message; KESTRUM.CFG right after the trial's first line.
TEST(TrialRun, NamesAMissingFileByTheNameItWasLookedFor) {
    struct Case {
        const char* what;
        std::function<void(sim::Dos&)> arrange;
        std::string shown;
    };
    const Case kCases[] = {
        {"KESTRUM.CFG", [](sim::Dos& dos) { dos.files.erase("C:\\KESTRUM.CFG"); },
         "KESTRUM trial run: nothing is written.\r\n"
         "Not found:        KESTRUM.CFG in the current directory, looked for as \"KESTRUM.CFG\"\r\n" +
             cases::kConfigurationMessage},
        {"the log", [](sim::Dos& dos) { dos.files.erase("C:\\FE.LOG"); },
         cases::TrialStart("\"BBS\"") + "Not found:        the log, looked for as \"FE.LOG\"\r\n" + cases::kLogMessage},
        {"the batch file", [](sim::Dos& dos) { dos.files.erase("C:\\BBSBATCH.BAT"); },
         cases::TrialStart("\"BBS\"") + "Not found:        the batch file, looked for as \"BBSBATCH.BAT\"\r\n" +
             cases::kBatchMessage},
    };
    for (const Case& c : kCases) {
        Outcome trial = RunWith({c.what, kCall, "GO\r\n", c.arrange}, {"/T"});
        EXPECT_EQ(trial.status, 0) << c.what;
        EXPECT_EQ(Shown(trial.output), Shown(c.shown)) << c.what;
    }
}

}  // namespace
