#include "support/fail/fatal_error.h"

#include "support/fail/dos_answers.h"

const void* FailingCall;

namespace {

struct FatalEndSteps {
    FatalReportStep report;
    FatalEndStep closeOpenFiles;
    FatalEndStep releaseFilesInTransition;
    FatalEndStep promptForKey;
    FatalEndStep putBackStart;
};
FatalEndSteps Steps;

// The fatal end runs once. Nothing it calls raises an error (the report and
// the closing look at no reply), but a processor fault in its own code would
// reach it again through the divide or overflow handler: that ends the
// process at once instead of entering the report without end.
bool FatalEndUnderWay;

void Take(FatalEndStep step) {
    if (step != nullptr) step();
}

// After a write-protect error DOS still holds the writes it could not make:
// the cut file's clusters freed in its FAT buffers. Written out once the disk
// is writable again, they would free the file's clusters under its directory
// entry. The disk is reset with the probe's handler in place, which answers
// every write that fails again with Ignore: DOS drops those writes, and the
// disk keeps what it holds.
void DropPendingWrites() {
    DosVector run = OsGetVector(kCriticalErrorInterrupt);
    OsSetVector(kCriticalErrorInterrupt, OsHandlerEntry(ProgramHandler::ProbeCriticalError));
    OsResetDisk();
    OsSetVector(kCriticalErrorInterrupt, run);
}

}  // namespace

RAISES_NO_ERROR void GiveFatalEndFileSteps(FatalEndStep closeOpenFiles, FatalEndStep releaseFilesInTransition) {
    Steps.closeOpenFiles = closeOpenFiles;
    Steps.releaseFilesInTransition = releaseFilesInTransition;
}

RAISES_NO_ERROR void GiveFatalEndRunSteps(FatalReportStep report, FatalEndStep promptForKey,
                                          FatalEndStep putBackStart) {
    Steps.report = report;
    Steps.promptForKey = promptForKey;
    Steps.putBackStart = putBackStart;
}

void FatalError(uint16_t errorNumber) {
    if (FatalEndUnderWay) {
        // A failure while the report itself runs: nothing more is written.
        Take(Steps.putBackStart);
        OsTerminate(255);
    }
    FatalEndUnderWay = true;
    if (Steps.report != nullptr) Steps.report(errorNumber, FailingCall);
    Take(Steps.closeOpenFiles);
    Take(Steps.promptForKey);
    Take(Steps.putBackStart);
    OsTerminate(255);
}

void RaiseCriticalError(CriticalErrorReport report) {
    // Only a write-protect error is known to leave writes that DOS holds and
    // would make later on the same disk, once its protection is taken off
    // (see DropPendingWrites). After the other codes a reset would only try
    // the failing device once more.
    if (report.code == kCriticalWriteProtected) DropPendingWrites();
    // The extended error describes the latest call, so nothing else comes
    // before it but that reset (after which the number is 70 whatever 59h
    // says). The run's handler left DOS by abandoning the call instead of
    // returning to it, and DOS stays unsettled until it is next called with a
    // function above 0Ch; before DOS 3 no 59h is asked, so 30h, which changes
    // nothing, is that call, and it comes before the file in transit is closed.
    bool sharingViolation = SharingViolationReported();
    OsGetVersion();
    Take(Steps.releaseFilesInTransition);
    FatalError(CriticalErrorNumber(report, sharingViolation));
}

void EndRunIfAbandoned(const DosReply& reply) {
    if (reply.abandoned) RaiseCriticalError(reply.critical);
}

void RequireDone(const DosReply& reply, DosFailure failure) {
    EndRunIfAbandoned(reply);
    if (reply.failed) FatalError(RefusalErrorNumber(failure, reply.value));
}

RAISES_NO_ERROR void ResetFatalEnd() {
    FailingCall = nullptr;
    FatalEndUnderWay = false;
    Steps = FatalEndSteps{};
}
