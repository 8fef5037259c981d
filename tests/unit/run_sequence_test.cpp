// The run from start to end on the simulated DOS: the order of its checks,
// the missing-file ends and what every end puts back.
#include <gtest/gtest.h>

#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

const std::string kConfigurationMessage = "Config file not found!  Check your setup!.";
const std::string kLogMessage = "Tarvex log file not found!  Check your KESTRUM.CFG file!";
const std::string kBatchMessage = "BBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!";

const std::string kLog = std::string(25, '.') + "RING\r\n" + std::string(25, '.') + "NMBR = 5555550142\r\n";

void ExpectStartPutBack(const sim::Dos& dos) {
    EXPECT_TRUE(dos.breakChecking);
    for (uint8_t interrupt : {0x00, 0x04, 0x24}) {
        EXPECT_EQ(dos.vectors[interrupt].segment, 0xF000) << "vector " << int(interrupt);
        EXPECT_EQ(dos.vectors[interrupt].offset, interrupt * 4) << "vector " << int(interrupt);
    }
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(RunSequence, SuccessfulRunRewritesTheBatchFileAndShowsNothing) {
    sim::Dos& dos = sim::Reset();
    dos.currentDirectory['C'] = "BBS";
    sim::AddFile("C:\\BBS\\KESTRUM.CFG", "LOGS\\FE.LOG\r\nC:\\BBSBATCH.BAT\r\nBBS\r\n");
    sim::AddFile("C:\\BBS\\LOGS\\FE.LOG", kLog);
    sim::AddFile("C:\\BBSBATCH.BAT", "D:\\BBS\\DOORS\\LAUNCH.EXE /N2\r\nECHO second\r\n");

    EXPECT_EQ(RunProgramOnSim(), 0);

    EXPECT_EQ(sim::FileBytes("C:\\BBSBATCH.BAT"), "D:\\BBS\\DOORS\\LAUNCH.EXE /N2 BBS 555-555-0142\r\n");
    EXPECT_EQ(dos.standardOutput, "");
    EXPECT_FALSE(dos.screenTouched);
    EXPECT_EQ(dos.keysRead, 0);
    ExpectStartPutBack(dos);
}

TEST(RunSequence, ChecksEachFileBeforeOpeningItInTheRunsOrder) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\KESTRUM.CFG", "fe.log\r\nbatch.bat\r\nBBS\r\n");
    sim::AddFile("C:\\FE.LOG", kLog);
    sim::AddFile("C:\\BATCH.BAT", "GO\r\n");

    ASSERT_EQ(RunProgramOnSim(), 0);

    // Probes open the name as given, deny-none (40h); the line files open the
    // full name in compatibility mode, but the log, another program's file,
    // deny-none as its probe does.
    std::vector<std::string> expected = {
        "KESTRUM.CFG 40", "C:\\KESTRUM.CFG 00", "fe.log 40",        "batch.bat 40",
        "C:\\FE.LOG 40",  "C:\\BATCH.BAT 00",   "C:\\BATCH.BAT 01",
    };
    EXPECT_EQ(dos.opens, expected);
}

struct MissingFileCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string message;
    std::vector<std::string> opens;  // every 3Dh the run makes
};

class MissingFileEnd : public testing::TestWithParam<MissingFileCase> {};

void LayOut(const MissingFileCase& setup) {
    for (const auto& [name, bytes] : setup.files) sim::AddFile(name, bytes);
}

TEST_P(MissingFileEnd, ShowsTheMessageOnRow12OfAClearedScreen) {
    const MissingFileCase& setup = GetParam();
    sim::Dos& dos = sim::Reset();
    dos.screen[0] = {'X', 0x1F};
    dos.screen[80 * 24 + 79] = {'Y', 0x4E};
    LayOut(setup);

    EXPECT_EQ(RunProgramOnSim(), 0);

    std::string row12 = setup.message + std::string(80 - setup.message.size(), ' ');
    EXPECT_EQ(dos.Row(12), row12);
    for (int row = 1; row <= 25; ++row) {
        if (row != 12) {
            EXPECT_EQ(dos.Row(row), std::string(80, ' ')) << "row " << row;
        }
        for (int column = 1; column <= 80; ++column) ASSERT_EQ(dos.Attribute(row, column), 7);
    }
    EXPECT_EQ(dos.cursorRow, 13);
    EXPECT_EQ(dos.cursorColumn, 1);
    EXPECT_EQ(dos.standardOutput, "\a");
    EXPECT_EQ(dos.keysRead, 0);
    EXPECT_EQ(dos.opens, setup.opens);
    ExpectStartPutBack(dos);
}

TEST_P(MissingFileEnd, RedirectedOutputHoldsTheBellTheMessageAndALineEnd) {
    const MissingFileCase& setup = GetParam();
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    LayOut(setup);

    EXPECT_EQ(RunProgramOnSim(), 0);

    EXPECT_EQ(dos.standardOutput, "\a" + setup.message + "\r\n");
    EXPECT_EQ(dos.standardOutput.size(), setup.message.size() + 3);
    EXPECT_TRUE(dos.screenTouched);
    EXPECT_EQ(dos.Row(12), std::string(80, ' '));
    EXPECT_EQ(dos.keysRead, 0);
}

const char kConfiguration[] = "FE.LOG\r\nBATCH.BAT\r\nBBS\r\n";

INSTANTIATE_TEST_SUITE_P(
    EachCheck, MissingFileEnd,
    testing::Values(MissingFileCase{"NoConfiguration", {}, kConfigurationMessage, {"KESTRUM.CFG 40"}},
                    MissingFileCase{
                        "ConfigurationOnlyInAnotherDirectory",
                        {{"C:\\OTHER\\KESTRUM.CFG", kConfiguration}, {"C:\\FE.LOG", ""}, {"C:\\BATCH.BAT", "GO"}},
                        kConfigurationMessage,
                        {"KESTRUM.CFG 40"}},
                    MissingFileCase{"LogAndBatchMissing",
                                    {{"C:\\KESTRUM.CFG", kConfiguration}},
                                    kLogMessage,
                                    {"KESTRUM.CFG 40", "C:\\KESTRUM.CFG 00", "FE.LOG 40"}},
                    MissingFileCase{"BatchMissingLogNotRead",
                                    {{"C:\\KESTRUM.CFG", kConfiguration}, {"C:\\FE.LOG", kLog}},
                                    kBatchMessage,
                                    {"KESTRUM.CFG 40", "C:\\KESTRUM.CFG 00", "FE.LOG 40", "BATCH.BAT 40"}},
                    MissingFileCase{"EmptyLogPath",
                                    {{"C:\\KESTRUM.CFG", "\r\nBATCH.BAT\r\nBBS\r\n"}, {"C:\\BATCH.BAT", "GO"}},
                                    kLogMessage,
                                    {"KESTRUM.CFG 40", "C:\\KESTRUM.CFG 00"}},
                    MissingFileCase{"EmptyBatchPath",
                                    {{"C:\\KESTRUM.CFG", "FE.LOG\r\n\r\nBBS\r\n"}, {"C:\\FE.LOG", kLog}},
                                    kBatchMessage,
                                    {"KESTRUM.CFG 40", "C:\\KESTRUM.CFG 00", "FE.LOG 40"}}),
    CaseName());

TEST(RunSequence, OnANarrowScreenTheMessageGoesOnAtColumn1OfTheNextRow) {
    sim::Dos& dos = sim::Reset();
    dos.screenWidth = 40;
    dos.screen.assign(40 * 25, sim::Cell{});
    sim::AddFile("C:\\KESTRUM.CFG", kConfiguration);

    EXPECT_EQ(RunProgramOnSim(), 0);

    EXPECT_EQ(dos.Row(12), kLogMessage.substr(0, 40));
    EXPECT_EQ(dos.Row(13), kLogMessage.substr(40) + std::string(80 - kLogMessage.size(), ' '));
    EXPECT_EQ(dos.cursorRow, 14);
    EXPECT_EQ(dos.cursorColumn, 1);
}

TEST(RunSequence, TheRunSwitchesBreakCheckingOffAndInstallsItsHandlers) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\KESTRUM.CFG", kConfiguration);
    bool checkingDuringRun = true;
    DosVector critical{};
    DosVector breakVector{};
    RunAfterStart([&] {
        checkingDuringRun = dos.breakChecking;
        critical = dos.vectors[0x24];
        breakVector = dos.vectors[0x23];
    });
    EXPECT_FALSE(checkingDuringRun);
    EXPECT_EQ(critical.offset, static_cast<uint16_t>(ProgramHandler::CriticalError));
    EXPECT_EQ(breakVector.offset, static_cast<uint16_t>(ProgramHandler::Break));
}

TEST(RunSequence, BreakCheckingIsPutBackAsItWas) {
    sim::Dos& dos = sim::Reset();
    dos.breakChecking = false;
    EXPECT_EQ(RunProgramOnSim(), 0);
    EXPECT_FALSE(dos.breakChecking);
}

struct VersionCase {
    DosVersion version;
    int status;
    bool work;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << "DOS " << int(c.version.major) << "." << int(c.version.minor);
}

class DosVersionCheck : public testing::TestWithParam<VersionCase> {};

TEST_P(DosVersionCheck, WorkIsDoneFromDos210On) {
    sim::Dos& dos = sim::Reset();
    dos.version = GetParam().version;
    EXPECT_EQ(RunProgramOnSim(), GetParam().status);
    EXPECT_EQ(!dos.opens.empty(), GetParam().work);
    if (GetParam().version.major < 2) {
        EXPECT_EQ(dos.standardOutput, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, DosVersionCheck,
                         testing::Values(VersionCase{{1, 25}, 0, false}, VersionCase{{2, 0}, 255, false},
                                         VersionCase{{2, 10}, 0, true}, VersionCase{{3, 30}, 0, true},
                                         VersionCase{{6, 22}, 0, true}));

}  // namespace

namespace {

// Only the log drops a Ctrl-Z. A batch file read from a character device
// (CON here, from the keyboard or what stands in for it) keeps one as an
// ordinary byte, as the trial shows; the line the run writes back to the
// device leaves it out, as every write to a device does.
TEST(RunSequence, ABatchFileReadFromADeviceKeepsItsCtrlZ) {
    for (bool trial : {true, false}) {
        sim::Dos& dos = sim::Reset();
        dos.standardOutputInfo = sim::kDiskFileDeviceWord;
        dos.standardInput =
            "GO\x1a"
            "X\r\n";
        if (trial) dos.commandWords = {"/T"};
        sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\nCON\r\nBBS\r\n");
        sim::AddFile("C:\\FE.LOG", kLog);

        EXPECT_EQ(RunProgramOnSim(), 0);

        if (trial) {
            EXPECT_NE(dos.standardOutput.find("Batch line now:   \"GO<1A>X\""), std::string::npos)
                << dos.standardOutput;
        } else {
            EXPECT_EQ(dos.standardOutput, "GOX BBS 555-555-0142\r\n");
        }
    }
}

}  // namespace
