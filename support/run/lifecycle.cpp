#include "support/run/lifecycle.h"

#include "support/console/console.h"
#include "support/fail/dos_answers.h"
#include "support/fail/fatal_error.h"
#include "support/files/text_files.h"
#include "support/run/handlers.h"
#include "support/run/report.h"

namespace {

bool SavedBreakChecking;
bool BreakCheckingSaved;
bool KeyPromptOff;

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

// The fatal end's report: the line in reading named where one was, then the
// host's own words for the cause.
void ReportFatalError(uint16_t errorNumber, const void* failingCall) {
    LineInReading line{};
    TextView name{};
    if (NamedLineInReading(name, line.number)) {
        line.name = name.bytes;
        line.nameLength = name.length;
    }
    WriteReport(errorNumber, OsCodeLocation(failingCall), line);
    OsExplainFailure();
}

// Only someone at the console can answer the prompt, and a trial run asks
// for no key.
void PromptAtConsole() {
    if (StandardInputIsConsole && MessageOutputIsConsole && !KeyPromptOff) PromptForKey();
}

}  // namespace

// Nothing it asks can fail.
RAISES_NO_ERROR void PrepareRun() {
    RunningDosVersion = OsGetVersion();
    // DOS 1 knows no exit status; its platform layer ends the process its own way.
    if (RunningDosVersion.major < 2) OsTerminate(0);
    if (RunningDosVersion.major == 2 && RunningDosVersion.minor < 10) RefuseVersion();

    // The stack-depth check of the DOS build (platform/dos/report_size.cmake)
    // follows the fatal end through every step given here.
    GiveFatalEndRunSteps(ReportFatalError, PromptAtConsole, PutBackStart);
    PrepareFiles();
    NoteConsoles();
    SavedBreakChecking = OsGetBreakChecking();
    BreakCheckingSaved = true;
    OsSetBreakChecking(false);
    InstallHandlers();
}

RAISES_NO_ERROR void TurnOffKeyPrompt() {
    KeyPromptOff = true;
}

// The closing at an end looks at no reply.
RAISES_NO_ERROR void EndRun(uint8_t status) {
    CloseOpenFiles();
    PutBackStart();
    OsTerminate(status);
}

RAISES_NO_ERROR void ResetRun() {
    KeyPromptOff = false;
    BreakCheckingSaved = false;
}
