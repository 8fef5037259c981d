// KESTRUM.CFG on the simulated DOS: three lines, each ended by any line end,
// naming the log, the batch file and the marker as they stand; a UTF-8
// byte-order mark before the first is no part of it; fewer lines end the run
// with error 62 before any other file is looked at; a trial run names a line
// too long.
#include <gtest/gtest.h>

#include "tests/cases/case_files.h"
#include "tests/shown.h"
#include "tests/unit/setups.h"

namespace {

using cases::At26;

const std::string kLog = At26("RING") + At26("NMBR = 5550188");
const std::string kBom = "\xEF\xBB\xBF";

// A run over `configuration`, with the log and the batch file it names in
// LOGS\NODE1.LOG and DOORS\NODE1.BAT beside the standard setup's.
Outcome RunOver(const std::string& configuration) {
    Arrangement setup{"configuration", At26("NMBR = 5555550199"), "FE\r\n", [&](sim::Dos& dos) {
                          dos.files["C:\\KESTRUM.CFG"].bytes = configuration;
                          sim::AddFile("C:\\LOGS\\NODE1.LOG", kLog);
                          sim::AddFile("C:\\DOORS\\NODE1.BAT", "D:\\BBS\\DOORS\\LAUNCH.EXE /N2 NODE 1\r\n");
                      }};
    return RunWith(setup, {});
}

const std::string kStamped = "D:\\BBS\\DOORS\\LAUNCH.EXE /N2 NODE 1 5550188\r\n";

TEST(Configuration, ItsLinesNameTheLogTheBatchFileAndTheMarkerWhateverEndsThem) {
    const std::pair<const char*, std::string> kFiles[] = {
        {"CR LF", "LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\n"},
        {"LF", "LOGS\\NODE1.LOG\nDOORS\\NODE1.BAT\nNODE 1\n"},
        {"CR", "LOGS\\NODE1.LOG\rDOORS\\NODE1.BAT\rNODE 1\r"},
        {"each end in turn", "LOGS\\NODE1.LOG\nDOORS\\NODE1.BAT\r\nNODE 1\r"},
        {"a third line without an end", "LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1"},
        {"more lines after the third", "LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\nFE.LOG\r\nBBSBATCH.BAT\r\n"},
        {"a Ctrl-Z after the third", "LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\n\x1aJUNK"},
        {"a byte-order mark", kBom + "LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\n"},
        {"a byte-order mark, LF", kBom + "LOGS\\NODE1.LOG\nDOORS\\NODE1.BAT\nNODE 1\n"},
    };
    for (const auto& [what, configuration] : kFiles) {
        Outcome run = RunOver(configuration);
        EXPECT_EQ(run.status, 0) << what << ": " << Shown(run.output);
        EXPECT_EQ(sim::FileBytes("C:\\DOORS\\NODE1.BAT"), kStamped) << what;
        EXPECT_EQ(sim::FileBytes("C:\\BBSBATCH.BAT"), "FE\r\n") << what;
    }
}

// Only the three bytes of the mark, and only at the file's start, are
// dropped: anything else is part of the name it stands in.
TEST(Configuration, OnlyAByteOrderMarkAtTheStartIsDropped) {
    struct Case {
        const char* what;
        std::string configuration;
        std::string message;
    };
    const Case kCases[] = {
        {"before the second line", "LOGS\\NODE1.LOG\r\n" + kBom + "DOORS\\NODE1.BAT\r\nNODE 1\r\n",
         cases::kBatchMessage},
        {"twice", kBom + kBom + "LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\n", cases::kLogMessage},
        {"its first two bytes, then another",
         "\xEF\xBB\xBE" + std::string("LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\n"), cases::kLogMessage},
        {"alone on the first line", kBom + "\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\n", cases::kLogMessage},
        {"a space before the name", " LOGS\\NODE1.LOG\r\nDOORS\\NODE1.BAT\r\nNODE 1\r\n", cases::kLogMessage},
    };
    for (const Case& c : kCases) {
        Outcome run = RunOver(c.configuration);
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(Shown(run.output), Shown(c.message)) << c.what;
        EXPECT_EQ(sim::FileBytes("C:\\DOORS\\NODE1.BAT"), "D:\\BBS\\DOORS\\LAUNCH.EXE /N2 NODE 1\r\n") << c.what;
    }
}

// The three lines are read without a test for the file's end between them.
TEST(Configuration, FewerThanThreeLinesEndWithError62BeforeAnyOtherFileIsLookedAt) {
    const std::pair<const char*, std::string> kFiles[] = {
        {"an empty file", ""},
        {"one line", "FE.LOG\r\n"},
        {"one line without an end", "FE.LOG"},
        {"two lines", "FE.LOG\r\nBBSBATCH.BAT\r\n"},
        {"two lines, the second without an end", "FE.LOG\r\nBBSBATCH.BAT"},
        {"a Ctrl-Z before the third line",
         "FE.LOG\r\nBBSBATCH.BAT\r\n\x1a"
         "BBS\r\n"},
        {"a byte-order mark and two lines", kBom + "FE.LOG\r\nBBSBATCH.BAT\r\n"},
    };
    for (const auto& [what, configuration] : kFiles) {
        sim::Dos& dos = sim::Reset();
        dos.standardOutputInfo = sim::kDiskFileDeviceWord;
        sim::AddFile("C:\\KESTRUM.CFG", configuration);
        sim::AddFile("C:\\FE.LOG", kLog);
        sim::AddFile("C:\\BBSBATCH.BAT", "GO\r\n");

        EXPECT_EQ(RunProgramOnSim(), 255) << what;

        EXPECT_EQ(ReportedNumber(), 62) << what;
        EXPECT_EQ(ReportWithoutLocation(dos.standardOutput), ReportPrefixFor("Error 62 occurred")) << what;
        std::vector<std::string> opens = {"KESTRUM.CFG 40", "C:\\KESTRUM.CFG 00"};
        EXPECT_EQ(dos.opens, opens) << what;
        EXPECT_EQ(sim::FileBytes("C:\\BBSBATCH.BAT"), "GO\r\n") << what;
        // The end puts back what the start changed.
        EXPECT_TRUE(dos.breakChecking) << what;
        for (uint8_t interrupt : {0x00, 0x04, 0x24}) {
            EXPECT_EQ(dos.vectors[interrupt].segment, 0xF000) << what << ", vector " << int(interrupt);
            EXPECT_EQ(dos.vectors[interrupt].offset, interrupt * 4) << what << ", vector " << int(interrupt);
        }
        EXPECT_EQ(dos.OpenFileHandles(), 0) << what;
    }
}

// A line longer than a text value holds is error 05; a trial run says which
// line of which file it was.
TEST(Configuration, ALineTooLongIsNamedInATrialRun) {
    const std::string kLong(40000, 'x');
    const std::string kLines[] = {"FE.LOG", "BBSBATCH.BAT", "BBS"};
    for (int line = 1; line <= 3; ++line) {
        std::string configuration;
        for (int i = 1; i <= 3; ++i) configuration += (i == line ? kLong : kLines[i - 1]) + "\r\n";
        for (bool trial : {false, true}) {
            Arrangement setup{"a long line", kLog, "GO\r\n",
                              [&](sim::Dos& dos) { dos.files["C:\\KESTRUM.CFG"].bytes = configuration; }};
            Outcome run = RunWith(setup, trial ? std::vector<std::string>{"/T"} : std::vector<std::string>{});
            std::string named = "\r\nKESTRUM.CFG line " + std::to_string(line) + " is longer than 32,767 bytes";
            std::string expected = (trial ? "KESTRUM trial run: nothing is written.\r\n" + named : "") +
                                   ReportPrefixFor("Error 05 occurred");
            EXPECT_EQ(run.status, 255) << "line " << line;
            EXPECT_EQ(ReportWithoutLocation(run.output), expected) << "line " << line << (trial ? ", a trial" : "");
        }
    }
}

}  // namespace
