// The error numbers the documents list, each made in a whole run on the
// simulated DOS by the cause the documents give for it, where a real machine
// gives that cause only by accident: a file that vanishes between its check
// and its opening, a drive that fails or is not ready, no handle left, a
// printer out of paper. Where the check that a file exists meets the cause
// first, the run ends with that file's "not found" message and status 0.
#include <gtest/gtest.h>

#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

const std::string kLogMessage = "\aTarvex log file not found!  Check your KESTRUM.CFG file!\r\n";
const std::string kBatchMessage = "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\r\n";

const std::string kCall = std::string(25, '.') + "RING\r\n" + std::string(25, '.') + "NMBR = 5555550142\r\n";
const std::string kBatch = "GO\r\n";

// The openings (3Dh) of a run, counted from 1: KESTRUM.CFG's check and its
// opening, the log's check, the batch file's check, the log's opening, the
// batch file's opening to read, and to write.
enum Opening { kLogCheck = 3, kBatchCheck = 4, kLogOpening = 5, kBatchReading = 6, kBatchWriting = 7 };

struct CauseCase {
    const char* what;
    std::function<void(sim::Dos&)> arrange;
    uint16_t error;              // 0: a missing-file end
    std::string message = "";    // that end's message
    std::string batch = kBatch;  // the batch file afterwards
    std::string log = kCall;
};

sim::Injection Refused(sim::Service service, int call, uint16_t code, uint16_t extended = 0) {
    sim::Injection injection{service, call};
    injection.code = code;
    injection.extended = extended != 0 ? extended : code;
    return injection;
}

sim::Injection Struck(sim::Service service, int call, uint8_t code, bool characterDevice = false) {
    sim::Injection injection{service, call, true, code, characterDevice};
    return injection;
}

std::function<void(sim::Dos&)> Inject(std::vector<sim::Injection> injections) {
    return [injections](sim::Dos& dos) {
        for (const sim::Injection& injection : injections) dos.injections.push_back(injection);
    };
}

// The log named `name`, a device's name among them.
std::function<void(sim::Dos&)> LogNamed(const std::string& name, std::vector<sim::Injection> injections = {}) {
    return [name, injections](sim::Dos& dos) {
        sim::AddFile("C:\\KESTRUM.CFG", name + "\r\nBBSBATCH.BAT\r\nBBS\r\n");
        for (const sim::Injection& injection : injections) dos.injections.push_back(injection);
    };
}

// Standard output is a printer that fails with `code` at the first byte of
// the log's "not found" message.
std::function<void(sim::Dos&)> PrinterFails(uint8_t code) {
    return [code](sim::Dos& dos) {
        sim::AddFile("C:\\KESTRUM.CFG", "NONE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n");
        dos.standardOutputInfo = sim::kPrinterDeviceWord;
        dos.injections.push_back(Struck(sim::Service::DirectConsoleOutput, 1, code, true));
    };
}

class DocumentedCause : public testing::TestWithParam<CauseCase> {};

TEST_P(DocumentedCause, EndsWithItsNumber) {
    const CauseCase& c = GetParam();
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n");
    sim::AddFile("C:\\FE.LOG", c.log);
    sim::AddFile("C:\\BBSBATCH.BAT", kBatch);
    c.arrange(dos);

    int status = RunProgramOnSim();

    if (c.error == 0) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ReportedNumber(), 0);
        EXPECT_EQ(dos.standardOutput, c.message);
    } else {
        EXPECT_EQ(status, 255);
        EXPECT_EQ(ReportedNumber(), c.error);
    }
    EXPECT_EQ(sim::FileBytes("C:\\BBSBATCH.BAT"), c.batch);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

// A log past DOS's block, whose lines the scan passes over and moves past.
const std::string kLongLog = std::string(2000, 'x') + "\r\n" + kCall + std::string(2000, 'y') + "\r\n";

// A batch file that fills its cluster: the stamped line needs another.
const std::string kFullCluster = std::string(sim::kClusterSize - 2, 'x') + "\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, DocumentedCause, testing::Values(
    CauseCase{"53TheLogVanishesAfterItsCheck", Inject({Refused(sim::Service::OpenFile, kLogOpening, kDosFileNotFound)}), 53},
    CauseCase{"53TheBatchFileVanishesAfterItsCheck", Inject({Refused(sim::Service::OpenFile, kBatchReading, kDosFileNotFound)}), 53},
    CauseCase{"67NoHandleAtTheLogsOpening", Inject({Refused(sim::Service::OpenFile, kLogOpening, kDosTooManyOpenFiles)}), 67},
    CauseCase{"67NoHandleAtTheBatchFilesOpeningToWrite", Inject({Refused(sim::Service::OpenFile, kBatchWriting, kDosTooManyOpenFiles)}), 67},
    // Gone when it is opened to be written, the batch file is made again, in
    // a directory that is full.
    CauseCase{"67NoDirectoryEntry", Inject({Refused(sim::Service::OpenFile, kBatchWriting, kDosFileNotFound),
                                            Refused(sim::Service::CreateFile, 1, kDosAccessDenied, kDosCannotMakeDirectoryEntry)}), 67},
    CauseCase{"68ABadUnitWhileTheLogIsRead", Inject({Struck(sim::Service::ReadFile, 2, 0x01)}), 68},
    CauseCase{"68TheCurrentDirectoryCannotBeRead", Inject({Refused(sim::Service::GetCurrentDirectory, 1, 0x0F)}), 68},
    CauseCase{"71TheDriveIsNotReadyWhileTheLogIsRead", Inject({Struck(sim::Service::ReadFile, 2, 0x02)}), 71},
    CauseCase{"72TheDisksFormatIsNotRecognised", Inject({Struck(sim::Service::ReadFile, 2, 0x07)}), 72},
    CauseCase{"57ADiskErrorWhileTheLogIsRead", Inject({Struck(sim::Service::ReadFile, 2, 0x08)}), 57},
    CauseCase{"57ADeviceRefusesRawMode", LogNamed("NUL", {Refused(sim::Service::SetDeviceInformation, 1, 0x0D)}), 57},
    CauseCase{"57ADeviceFailsWhileItIsRead", LogNamed("CON", {Struck(sim::Service::ReadFile, 2, 0x0C, true)}), 57},
    CauseCase{"24APrinterNotReady", PrinterFails(0x02), 24},
    CauseCase{"25APrinterWriteFault", PrinterFails(0x0A), 25},
    CauseCase{"27APrinterOutOfPaper", PrinterFails(0x09), 27},
    // The stamped line's new file, its end not found: removed, the batch file as it was.
    CauseCase{"63TheEndOfTheWrittenBatchFileCannotBeReached", Inject({Refused(sim::Service::MoveToEnd, 2, 0x19)}), 63},
    // A log that another program holds so that no opening can read it.
    CauseCase{"70AnotherProgramHoldsTheLogDenyAll", [](sim::Dos& dos) { dos.files["C:\\FE.LOG"].heldBy = sim::File::Holder::DenyAll; }, 70},
    CauseCase{"63ThePositionInTheLogCannotBeMoved", Inject({Refused(sim::Service::MoveTo, 2, 0x19)}), 63, "", kBatch, kLongLog},
    CauseCase{"70TheDiskIsWriteProtected", Inject({Struck(sim::Service::WriteFile, 1, 0x00)}), 70},
    CauseCase{"70AnotherProgramHoldsTheBatchFile", Inject({Refused(sim::Service::OpenFile, kBatchWriting, kDosAccessDenied, kDosSharingViolation)}), 70},
    CauseCase{"70AnotherProgramHasLockedTheBatchFile", [](sim::Dos& dos) { dos.files["C:\\BBSBATCH.BAT"].locked = true; }, 70},
    CauseCase{"75TheBatchFileIsReadOnly", [](sim::Dos& dos) { dos.files["C:\\BBSBATCH.BAT"].readOnly = true; }, 75},
    CauseCase{"61TheDiskIsTooFull", [](sim::Dos& dos) { dos.diskFree = 0; dos.files["C:\\BBSBATCH.BAT"].bytes = kFullCluster; }, 61, "", kFullCluster},
    // The check that a file exists opens it to read, and takes any failure
    // for a missing file.
    CauseCase{"NoHandleAtTheLogsCheck", Inject({Refused(sim::Service::OpenFile, kLogCheck, kDosTooManyOpenFiles)}), 0, kLogMessage},
    CauseCase{"ADriveNotReadyAtTheLogsCheck", Inject({Struck(sim::Service::OpenFile, kLogCheck, 0x02)}), 0, kLogMessage},
    CauseCase{"ABadUnitAtTheBatchFilesCheck", Inject({Struck(sim::Service::OpenFile, kBatchCheck, 0x01)}), 0, kBatchMessage},

    CauseCase{"ADirectoryNamedAsTheLog", [](sim::Dos&) { sim::AddDirectory("C:\\LOGS"); sim::AddFile("C:\\KESTRUM.CFG", "LOGS\r\nBBSBATCH.BAT\r\nBBS\r\n"); }, 0, kLogMessage},
    CauseCase{"ADriveThatDoesNotExist", LogNamed("Q:\\FE.LOG"), 0, kLogMessage},
    CauseCase{"AnEmptyBatchFileName", [](sim::Dos&) { sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\n\r\nBBS\r\n"); }, 0, kBatchMessage}),
    CaseName());
// clang-format on

}  // namespace

namespace {

// A front end that keeps its log open to write while the BBS runs, SHARE
// loaded: the log is read whatever sharing mode it holds it in, where any
// opening can read it, and where none can the run ends with 70, never with
// the log's "not found". Under MS-DOS's SHARE, and under FreeDOS's, which
// refuses with access denied alone.
TEST(SharedLog, IsReadWhateverModeItsWriterHoldsItIn) {
    struct Case {
        sim::File::Holder holder;
        bool freeDos;
        int error;  // 0: stamped
    };
    const Case kCases[] = {
        {sim::File::Holder::Compatibility, false, 0}, {sim::File::Holder::Compatibility, true, 0},
        {sim::File::Holder::DenyWrite, false, 0},     {sim::File::Holder::DenyNone, false, 0},
        {sim::File::Holder::DenyAll, false, 70},      {sim::File::Holder::DenyAll, true, 70},
    };
    for (const Case& c : kCases) {
        sim::Dos& dos = sim::Reset();
        dos.standardOutputInfo = sim::kDiskFileDeviceWord;
        dos.shareReportsAccessDenied = c.freeDos;
        sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n");
        sim::AddFile("C:\\FE.LOG", kCall).heldBy = c.holder;
        sim::AddFile("C:\\BBSBATCH.BAT", kBatch);
        int status = RunProgramOnSim();
        std::string where =
            "held in mode " + std::to_string(static_cast<int>(c.holder)) + (c.freeDos ? ", FreeDOS" : "");
        EXPECT_EQ(status, c.error == 0 ? 0 : 255) << where << ": " << dos.standardOutput;
        EXPECT_EQ(ReportedNumber(), c.error) << where;
        EXPECT_EQ(sim::FileBytes("C:\\BBSBATCH.BAT"), c.error == 0 ? "GO BBS 555-555-0142\r\n" : kBatch) << where;
        EXPECT_EQ(dos.OpenFileHandles(), 0) << where;
        // A critical error struck the opening in compatibility mode; the
        // vector is the run's own again.
        EXPECT_EQ(dos.vectors[kCriticalErrorInterrupt].segment, 0xF000) << where;
    }
}

}  // namespace
