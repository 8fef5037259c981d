#include "support/run/handlers.h"

#include "support/dos/os.h"
#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"

namespace {

bool HandlersInstalled;
DosVector SavedDivideError;
DosVector SavedOverflow;
DosVector SavedCriticalError;

DosVector Replace(uint8_t interrupt, ProgramHandler handler) {
    DosVector previous = OsGetVector(interrupt);
    OsSetVector(interrupt, OsHandlerEntry(handler));
    return previous;
}

}  // namespace

void InstallHandlers() {
    SavedDivideError = Replace(kDivideErrorInterrupt, ProgramHandler::DivideError);
    SavedOverflow = Replace(kOverflowInterrupt, ProgramHandler::Overflow);
    // DOS restores the break vector itself when the process ends.
    Replace(kBreakInterrupt, ProgramHandler::Break);
    SavedCriticalError = Replace(kCriticalErrorInterrupt, ProgramHandler::CriticalError);
    HandlersInstalled = true;
}

void PutBackHandlers() {
    if (!HandlersInstalled) return;
    OsSetVector(kDivideErrorInterrupt, SavedDivideError);
    OsSetVector(kOverflowInterrupt, SavedOverflow);
    OsSetVector(kCriticalErrorInterrupt, SavedCriticalError);
    HandlersInstalled = false;
}

extern "C" void DivideErrorTrap(const void* where) {
    FailingCall = where;
    FatalError(kErrorDivideByZero);
}

extern "C" void OverflowTrap(const void* where, bool inSupport) {
    if (inSupport) FatalError(kErrorTextTooLong);
    FailingCall = where;
    FatalError(kErrorOverflow);
}
