#include "support/run/lifecycle.h"

#include "support/console/console.h"
#include "support/fail/dos_answers.h"
#include "support/fail/fatal_error.h"
#include "support/files/text_files.h"
#include "support/run/handlers.h"
#include "support/run/report.h"

const void* FailingCall;

namespace {

bool SavedBreakChecking;
bool BreakCheckingSaved;
// The fatal end runs once. Nothing it calls raises an error (the report and
// the closing look at no reply), but a processor fault in its own code would
// reach it again through the divide or overflow handler: that ends the
// process at once instead of entering the report without end.
bool FatalEndUnderWay;
bool KeyWaitOff;

constexpr char kVersionMessage[] = "KESTRUM needs DOS 2.10 or later\r\n";

void RefuseVersion() {
    for (char c : kVersionMessage) {
        if (c != 0) OsDirectConsoleOutput(static_cast<uint8_t>(c));
    }
    OsTerminate(255);
}

// Break checking and the interrupt handlers as they were before the start.
void PutBackStart() {
    if (BreakCheckingSaved) OsSetBreakChecking(SavedBreakChecking);
    PutBackHandlers();
}

}  // namespace

// Nothing it asks can fail.
RAISES_NO_ERROR void PrepareRun() {
    RunningDosVersion = OsGetVersion();
    // DOS 1 knows no exit status; its platform layer ends the process its own way.
    if (RunningDosVersion.major < 2) OsTerminate(0);
    if (RunningDosVersion.major == 2 && RunningDosVersion.minor < 10) RefuseVersion();

    NoteConsoles();
    SavedBreakChecking = OsGetBreakChecking();
    BreakCheckingSaved = true;
    OsSetBreakChecking(false);
    InstallHandlers();
}

RAISES_NO_ERROR void TurnOffKeyPrompt() {
    KeyWaitOff = true;
}

// The closing at an end looks at no reply.
RAISES_NO_ERROR void EndRun(uint8_t status) {
    CloseOpenFiles();
    PutBackStart();
    OsTerminate(status);
}

void FatalError(uint16_t errorNumber) {
    if (FatalEndUnderWay) {
        // A failure while the report itself runs: nothing more is written.
        PutBackStart();
        OsTerminate(255);
    }
    FatalEndUnderWay = true;

    LineInReading line{};
    TextView name{};
    if (NamedLineInReading(name, line.number)) {
        line.name = name.bytes;
        line.nameLength = name.length;
    }
    WriteReport(errorNumber, OsCodeLocation(FailingCall), line);
    OsExplainFailure();
    CloseOpenFiles();
    if (StandardInputIsConsole && MessageOutputIsConsole && !KeyWaitOff) PromptForKey();
    PutBackStart();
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
    ReleaseFilesInTransition();
    FatalError(CriticalErrorNumber(report, sharingViolation));
}

void EndRunIfAbandoned(const DosReply& reply) {
    if (reply.abandoned) RaiseCriticalError(reply.critical);
}

void RequireDone(const DosReply& reply, DosFailure failure) {
    EndRunIfAbandoned(reply);
    if (reply.failed) FatalError(RefusalErrorNumber(failure, reply.value));
}

RAISES_NO_ERROR void ResetRun() {
    ResetReport();
    FailingCall = nullptr;
    FatalEndUnderWay = false;
    KeyWaitOff = false;
    BreakCheckingSaved = false;
}
