// The fatal error report on the simulated DOS: its bytes, the closing prompt,
// the critical-error table, the traps and what every end puts back.
#include <gtest/gtest.h>

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/text_files.h"
#include "support/run/handlers.h"
#include "support/run/report.h"
#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

std::string LineFor(uint16_t number) {
    ReportLine line = ReportLineFor(number);
    return std::string(reinterpret_cast<const char*>(line.bytes), line.length);
}

TEST(ReportLine, NamesPrintableNumbersWithTwoDigits) {
    const int printable[] = {2,  3,  4,  5,  6,  7,  9,  10, 11, 13, 14, 16, 19, 20, 24, 25, 27, 40, 50, 51, 52, 53,
                             54, 55, 56, 57, 58, 59, 61, 62, 63, 64, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 80};
    int named = 0;
    for (int number = 0; number < 0x8000; ++number) {
        std::string line = LineFor(static_cast<uint16_t>(number));
        bool isPrintable = std::find(std::begin(printable), std::end(printable), number) != std::end(printable);
        if (isPrintable) {
            char expected[32];
            snprintf(expected, sizeof(expected), "Error %02d occurred", number);
            EXPECT_EQ(line, expected);
            ++named;
        } else {
            ASSERT_EQ(line, "Unprintable error") << number;
        }
    }
    EXPECT_EQ(named, 43);
    EXPECT_EQ(LineFor(5), "Error 05 occurred");
    EXPECT_EQ(LineFor(0x9000), "Internal error");
    EXPECT_EQ(LineFor(0xFFFF), "Internal error");
}

// Standard output redirected to a file: the report alone, nothing else.
std::string RedirectedReportOf(uint16_t number) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    EXPECT_EQ(RunAfterStart([number] { FatalError(number); }), 255);
    EXPECT_EQ(dos.keysRead, 0);
    return dos.standardOutput;
}

bool IsHex(const std::string& text) {
    return text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

TEST(FatalError, WritesOneReportLineBetweenLineEnds) {
    std::string report = RedirectedReportOf(62);
    ASSERT_EQ(report.size(), 2 + 57 + 2u);
    EXPECT_EQ(report.substr(0, 50), ReportPrefix(62));
    EXPECT_TRUE(IsHex(report.substr(50, 4))) << report;
    EXPECT_EQ(report[54], ':');
    EXPECT_TRUE(IsHex(report.substr(55, 4))) << report;
    EXPECT_EQ(report.substr(59), "\r\n");
    EXPECT_EQ(sim::Current().exitStatus, 255);
}

TEST(FatalError, ReportsUnprintableAndInternalErrorsWithTheSameSuffix) {
    EXPECT_EQ(ReportWithoutLocation(RedirectedReportOf(1)), ReportPrefixFor("Unprintable error"));
    EXPECT_EQ(ReportWithoutLocation(RedirectedReportOf(0x9001)), ReportPrefixFor("Internal error"));
    EXPECT_EQ(ReportWithoutLocation(RedirectedReportOf(5)), ReportPrefixFor("Error 05 occurred"));
}

TEST(FatalError, TheLocationIsWhereTheProgramCalledTheFailingOperation) {
    static Text line;
    auto locationOf = [](int site) {
        sim::Dos& dos = sim::Reset();
        dos.standardOutputInfo = sim::kDiskFileDeviceWord;
        RunAfterStart([site] {
            if (site == 0) ReadLine(9, line);
            if (site == 1) AtEnd(9);
        });
        DosVector noted = OsCodeLocation(FailingCall);
        char expected[16];
        snprintf(expected, sizeof(expected), "%04X:%04X", noted.segment, noted.offset);
        std::string printed = dos.standardOutput.substr(50, 9);
        EXPECT_EQ(printed, expected);
        return printed;
    };
    EXPECT_EQ(locationOf(0), locationOf(0));
    EXPECT_NE(locationOf(0), locationOf(1));
}

struct PromptCase {
    const char* what;
    uint16_t inputInfo;
    uint16_t outputInfo;
    bool prompt;
};

class ClosingPrompt : public testing::TestWithParam<PromptCase> {};

TEST_P(ClosingPrompt, ComesOnlyWhenInputAndOutputAreBothTheConsole) {
    sim::Dos& dos = sim::Reset();
    dos.standardInputInfo = GetParam().inputInfo;
    dos.standardOutputInfo = GetParam().outputInfo;
    dos.typedAhead = {"a", "b"};
    dos.keysAfterPrompt = {std::string("\0\x3B", 2)};  // F1: two codes

    EXPECT_EQ(RunAfterStart([] { FatalError(62); }), 255);

    std::string report = ReportWithoutLocation(dos.standardOutput);
    EXPECT_EQ(report, ReportPrefixFor("Error 62 occurred"));
    std::string after = dos.standardOutput.substr(report.size() + 9);
    if (GetParam().prompt) {
        EXPECT_EQ(after, "\r\n\r\nHit any key to return to system\r\n");
        EXPECT_EQ(dos.keysRead, 1);
        EXPECT_TRUE(dos.typedAhead.empty()) << "keys typed before the prompt are discarded";
        EXPECT_TRUE(dos.keyboardBuffer.empty()) << "an extended key leaves nothing behind";
        EXPECT_FALSE(dos.keyAwaitedWithNoneComing);
    } else {
        EXPECT_EQ(after, "\r\n");
        EXPECT_EQ(dos.keysRead, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Consoles, ClosingPrompt,
    testing::Values(PromptCase{"BothConsole", sim::kConsoleDeviceWord, sim::kConsoleDeviceWord, true},
                    PromptCase{"ConsoleOutputBitOnly", 0x8081, 0x8082, true},
                    PromptCase{"OutputToFile", sim::kConsoleDeviceWord, sim::kDiskFileDeviceWord, false},
                    PromptCase{"InputFromFile", sim::kDiskFileDeviceWord, sim::kConsoleDeviceWord, false},
                    PromptCase{"OutputToNul", sim::kConsoleDeviceWord, sim::kNulDeviceWord, false},
                    PromptCase{"OutputToPrinter", sim::kConsoleDeviceWord, sim::kPrinterDeviceWord, false}),
    CaseName());

TEST(FatalError, AtTheConsoleTheReportAppearsOnTheScreen) {
    sim::Dos& dos = sim::Reset();
    dos.keysAfterPrompt = {"x"};
    RunAfterStart([] { FatalError(62); });
    EXPECT_EQ(dos.Row(2).substr(0, 50), ReportPrefix(62).substr(2) + "12");
    EXPECT_EQ(dos.Row(4).substr(0, 31), "Hit any key to return to system");
}

struct CriticalCase {
    const char* what;
    uint8_t code;
    bool characterDevice;
    uint16_t extended;  // 0: what DOS gives for the code
    DosVersion version;
    uint16_t error;
};

class CriticalErrorTable : public testing::TestWithParam<CriticalCase> {};

TEST_P(CriticalErrorTable, RaisesTheNumberOfTheFirstMatchingRow) {
    const CriticalCase& row = GetParam();
    sim::Dos& dos = sim::Reset();
    dos.version = row.version;
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\nBATCH.BAT\r\nBBS\r\n");
    sim::Injection injection{sim::Service::ReadFile, 1, true, row.code, row.characterDevice};
    injection.extended = row.extended;
    dos.injections.push_back(injection);

    EXPECT_EQ(RunProgramOnSim(), 255);

    EXPECT_EQ(ReportedNumber(), row.error);
    EXPECT_EQ(dos.calls[sim::Service::ResetDisk], row.code == 0 ? 1 : 0)
        << "the disk is reset after a write-protect error only";
    if (row.code == 0) {
        // Writes that fail again during the reset are dropped, not kept for later.
        DosVector probe = OsHandlerEntry(ProgramHandler::ProbeCriticalError);
        EXPECT_EQ(dos.criticalHandlerAtReset.segment, probe.segment);
        EXPECT_EQ(dos.criticalHandlerAtReset.offset, probe.offset);
    }
    EXPECT_EQ(dos.extendedErrorAsked, row.version.major >= 3);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
    EXPECT_EQ(dos.vectors[0x24].segment, 0xF000);
}

const DosVersion kDos5{5, 0};
const DosVersion kDos2{2, 11};

INSTANTIATE_TEST_SUITE_P(Rows, CriticalErrorTable,
                         testing::Values(CriticalCase{"SharingViolation", 0x0C, false, 0x20, kDos5, 70},
                                         CriticalCase{"LockViolation", 0x02, false, 0x21, kDos5, 70},
                                         CriticalCase{"WriteProtected", 0x00, false, 0, kDos5, 70},
                                         CriticalCase{"BadUnit", 0x01, false, 0, kDos5, 68},
                                         CriticalCase{"OutOfPaper", 0x09, true, 0, kDos5, 27},
                                         CriticalCase{"WriteFault", 0x0A, true, 0, kDos5, 25},
                                         CriticalCase{"DiskNotReady", 0x02, false, 0, kDos5, 71},
                                         CriticalCase{"UnknownMedia", 0x07, false, 0, kDos5, 72},
                                         CriticalCase{"OtherDiskError", 0x0B, false, 0, kDos5, 57},
                                         CriticalCase{"DeviceNotReady", 0x02, true, 0, kDos5, 24},
                                         CriticalCase{"OtherDeviceError", 0x0C, true, 0, kDos5, 57},
                                         CriticalCase{"Dos2NoExtendedError", 0x02, false, 0x20, kDos2, 71},
                                         CriticalCase{"Dos2WriteProtected", 0x00, false, 0, kDos2, 70}),
                         CaseName());

TEST(FatalError, ACriticalErrorWhileOpeningLeavesTheFileClosed) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    sim::AddFile("C:\\X.TXT", "abc\r\n");
    // The third: after the two of the start.
    dos.injections.push_back({sim::Service::GetDeviceInformation, 3, true, 0x02, false});
    EXPECT_EQ(RunAfterStart([] { OpenFile(Literal("X.TXT"), 1, OpenMode::ForReading); }), 255);
    EXPECT_EQ(ReportedNumber(), 71);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(FatalError, OpenFilesAreClosedWithTheirPendingOutputWritten) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    sim::AddFile("C:\\OUT.TXT", "old content that goes\r\n");
    EXPECT_EQ(RunAfterStart([] {
                  OpenFile(Literal("OUT.TXT"), 2, OpenMode::ForWriting);
                  WriteLine(2, Literal("pending"));
                  FatalError(kInternalErrorBase);
              }),
              255);
    EXPECT_EQ(sim::FileBytes("C:\\OUT.TXT"), "pending\r\n");
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(FatalError, AReportThatCannotBeWrittenEndsTheRunAllTheSame) {
    for (bool critical : {false, true}) {
        sim::Dos& dos = sim::Reset();
        dos.standardOutputInfo = sim::kDiskFileDeviceWord;
        sim::Injection injection{sim::Service::DirectConsoleOutput, 1, critical, 0x09, true, 0x1D};
        dos.injections.push_back(injection);
        EXPECT_EQ(RunAfterStart([] { FatalError(62); }), 255);
        EXPECT_EQ(dos.standardOutput, "") << "nothing after the refused byte";
        EXPECT_EQ(dos.calls[sim::Service::DirectConsoleOutput], 1);
        EXPECT_EQ(dos.vectors[0x24].segment, 0xF000);
        EXPECT_TRUE(dos.breakChecking);
    }
}

TEST(FatalError, APrinterOutOfPaperDuringAMissingFileEndIsReported) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kPrinterDeviceWord;
    dos.injections.push_back({sim::Service::DirectConsoleOutput, 1, true, 0x09, true});
    EXPECT_EQ(RunProgramOnSim(), 255);
    EXPECT_EQ(ReportedNumber(), 27);
    EXPECT_EQ(ReportWithoutLocation(dos.standardOutput), ReportPrefixFor("Error 27 occurred"));
}

TEST(Traps, DivideErrorAndOverflowEndTheRunWithTheirNumbers) {
    struct {
        std::function<void()> trap;
        uint16_t error;
    } cases[] = {
        {[] { DivideErrorTrap(reinterpret_cast<const void*>(0x1234)); }, 11},
        {[] { OverflowTrap(reinterpret_cast<const void*>(0x1234), false); }, 6},
        {[] { OverflowTrap(reinterpret_cast<const void*>(0x1234), true); }, 5},
    };
    for (const auto& trap : cases) {
        sim::Dos& dos = sim::Reset();
        dos.standardOutputInfo = sim::kDiskFileDeviceWord;
        EXPECT_EQ(RunAfterStart(trap.trap), 255);
        EXPECT_EQ(ReportedNumber(), trap.error);
        EXPECT_EQ(dos.vectors[0x00].segment, 0xF000);
        EXPECT_EQ(dos.vectors[0x04].segment, 0xF000);
    }
}

}  // namespace

namespace {

// Before the run is prepared no room has given the fatal end a step: a
// service that fails then ends the process alone, with no report, no file
// closed and nothing put back, and without looping into the end again.
TEST(FatalEnd, WithNoStepGivenEndsTheProcessAlone) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    static Text tooLong;
    int status = sim::Run([] {
        for (;;) Append(tooLong, Literal("0123456789abcdef0123456789abcdef"));
    });
    EXPECT_EQ(status, 255);
    EXPECT_EQ(dos.standardOutput, "");
}

}  // namespace
