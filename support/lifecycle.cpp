#include "support/lifecycle.h"

#include "support/console.h"
#include "support/fatal_error.h"
#include "support/handlers.h"
#include "support/text.h"
#include "support/text_files.h"

DosVersion RunningDosVersion;

namespace {

bool SavedBreakChecking;
bool BreakCheckingSaved;

constexpr char kVersionMessage[] = "KESTRUM needs DOS 2.10 or later\r\n";

void RefuseVersion() {
    for (char c : kVersionMessage) {
        if (c != 0) OsDirectConsoleOutput(static_cast<uint8_t>(c));
    }
    OsTerminate(255);
}

}  // namespace

void PrepareRun() {
    ResetTextMemory();
    ForgetOpenFiles();
    ResetFatalError();
    BreakCheckingSaved = false;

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

bool SharingViolationReported() {
    if (RunningDosVersion.major < 3) return false;
    uint16_t extended = OsGetExtendedError();
    return extended == kDosSharingViolation || extended == kDosLockViolation;
}

void PutBackStart() {
    if (BreakCheckingSaved) OsSetBreakChecking(SavedBreakChecking);
    PutBackHandlers();
}

void EndRun(uint8_t status) {
    CloseOpenFiles();
    PutBackStart();
    OsTerminate(status);
}
