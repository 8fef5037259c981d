// The table of whole runs against KESTRUM.COM under DOSBox, and the screen a
// missing-file end leaves on the console.
#include <gtest/gtest.h>

#include "tests/blackbox/host_run.h"
#include "tests/dos/dosbox_session.h"
#include "tests/dos/scrambler_probe.h"

namespace {

class DosRun : public testing::TestWithParam<cases::RunCase> {};

TEST_P(DosRun, EndsAsTheCaseExpects) {
    const cases::RunCase& c = GetParam();
    ASSERT_DOSBOX_RAN(Session().run);
    cases::ExpectCaseEnd(c, StatusOf(c.name), OutputOf(c.name),
                         [&](const std::string& name) { return FileOf(c.name, name); });
}

INSTANTIATE_TEST_SUITE_P(Cases, DosRun, testing::ValuesIn(DosBoxCases()), cases::NameOfCase);

// A trial run opens the batch file to write and closes it with nothing
// written; that, and every other switch, leaves each file's time as it was.
TEST(DosSwitches, LeaveEveryFilesTimeAsItWas) {
    ASSERT_DOSBOX_RAN(Session().run);
    ASSERT_FALSE(Session().switchCaseTimes.empty());
    EXPECT_EQ(SwitchCaseFilesTouched(), std::vector<std::string>{});
}

TEST(DosDisk, ABatchFileOf64KiBAndMoreCountsItsWholeLengthForTheRoom) {
    ASSERT_DOSBOX_RAN(Session().run);
    cases::ExpectEnd("a batch file of 70,002 bytes on a nearly full diskette", 0, "", StatusOf("LARGE"),
                     OutputOf("LARGE"));
    EXPECT_EQ(ReadFileBytes(Session().root + "/LARGE/BBSBATCH.BAT"), std::string(32000, 'x') + " BBS 555-555-0142\r\n");
}

TEST(DosScreen, TheMissingFileMessageStandsOnRow12InGreyWithTheCursorBelow) {
    ASSERT_DOSBOX_RAN(Session().run);
    std::string dump = ScreenDump();
    ASSERT_GE(dump.size(), 4u);
    int columns = static_cast<unsigned char>(dump[0]);
    int rows = static_cast<unsigned char>(dump[1]);
    ASSERT_EQ(dump.size(), 4u + 2u * columns * rows);
    EXPECT_EQ(columns, 80);
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(static_cast<int>(dump[2]), 13) << "cursor row";
    EXPECT_EQ(static_cast<int>(dump[3]), 1) << "cursor column";
    const std::string message = "Config file not found!  Check your setup!.";
    for (int row = 1; row <= rows; ++row) {
        std::string text;
        for (int column = 0; column < columns; ++column) {
            size_t cell = 4 + 2 * static_cast<size_t>((row - 1) * columns + column);
            text += dump[cell];
            ASSERT_EQ(static_cast<int>(dump[cell + 1]), 7) << "attribute at row " << row << ", column " << column + 1;
        }
        std::string expected =
            row == 12 ? message + std::string(columns - message.size(), ' ') : std::string(columns, ' ');
        EXPECT_EQ(text, expected) << "row " << row;
    }
}

TEST(DosCriticalErrors, TheHandlersAbandonOrMarkAsTheyMust) {
    ASSERT_DOSBOX_RAN(Session().run);
    EXPECT_EQ(CriticalErrorChecks(),
              "pass a disk error abandons the call\r\n"
              "pass with its code\r\n"
              "pass on a disk\r\n"
              "pass and the caller's frame is as it was\r\n"
              "pass a character device's error abandons the call\r\n"
              "pass with its code and kind\r\n"
              "pass a FAT error counts as a disk's\r\n"
              "pass DOS answers afterwards\r\n"
              "pass the probe answers not found after a marked error\r\n"
              "pass and puts the run's handler back\r\n"
              "pass the next probe starts unmarked\r\n");
}

TEST(DosTraps, AnOverflowInTheProgramsOwnCodeIs06AndOneInSupportCode05) {
    ASSERT_DOSBOX_RAN(Session().run);
    EXPECT_EQ(OverflowReport(true).substr(0, 19), "\r\nError 06 occurred") << OverflowReport(true);
    EXPECT_EQ(OverflowReport(false).substr(0, 19), "\r\nError 05 occurred") << OverflowReport(false);
}

// DOSBox leaves the device word of 4400h in AX as well as in DX, where the
// interface puts it: without the scrambler a program reading AX would pass.
// Under it AX is DX with every bit flipped, and a carry 19h does not define
// comes back set, from the first case to the last.
TEST(DosScrambler, HidesWhatDosBoxLeavesInTheUndefinedRegistersForTheWholeSession) {
    ASSERT_DOSBOX_RAN(Session().run);
    ScramblerProbe before = ReadScramblerProbe(ScramblerProbeLine(false));
    ASSERT_TRUE(before.read) << Shown(ScramblerProbeLine(false));
    EXPECT_EQ(before.ax, before.dx);
    EXPECT_EQ(before.driveCarry, 0u);
    EXPECT_TRUE(ReadScramblerProbe(ScramblerProbeLine(true)).Scrambled()) << Shown(ScramblerProbeLine(true));
}

TEST(DosByteRuns, CountAsAByteByByteCountDoes) {
    ASSERT_DOSBOX_RAN(Session().run);
    EXPECT_EQ(ByteRunChecks(), "pass\r\n");
}

}  // namespace
