// Version, interrupt vectors, break keys, the end of the process and code
// locations on a host. The vector table is the program's own: DOS's vectors
// that the host has a signal for are mapped onto it (divide error onto SIGFPE,
// break onto SIGINT and SIGQUIT, with SIGTERM and SIGHUP beside them).
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "platform/posix/host.h"
#include "support/dos/dos_facts.h"
#include "support/run/handlers.h"

extern "C" char __executable_start;

namespace {

constexpr uint16_t kProgramSegment = 0xC0DE;
constexpr uint16_t kSystemSegment = 0xF000;

DosVector VectorTable[256];
bool VectorSet[256];
bool BreakChecking = true;

// The signals the program's break handler takes, and what they did before.
constexpr int kBreakSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr size_t kBreakSignalCount = sizeof(kBreakSignals) / sizeof(kBreakSignals[0]);
struct sigaction SavedBreakSignals[kBreakSignalCount];
bool BreakHandlerInstalled;
bool BreakKeysHeld;

void OnDivideError(int, siginfo_t* info, void*) {
    DivideErrorTrap(info->si_addr);
}

// Before the run changes a file: nothing is half done, so the run ends here,
// with the status a shell gives a process a signal ended.
void OnStop(int signal) {
    static constexpr char kMessage[] = "Interrupted before the batch file was written: nothing was stamped.\n";
    PutBackTerminal();
    ssize_t written = write(2, kMessage, sizeof(kMessage) - 1);
    static_cast<void>(written);
    _exit(128 + signal);
}

void Handle(int signal, void (*handler)(int), struct sigaction* saved) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, saved);
}

// Whether the signal stops a run that has changed nothing: SIGQUIT never
// does, and a hangup that the program was started to ignore (nohup) stays
// ignored.
bool Stops(int signal, const struct sigaction& before) {
    return signal != SIGQUIT && (signal != SIGHUP || before.sa_handler != SIG_IGN);
}

// A run starts with nothing changed.
void InstallBreakHandler() {
    if (BreakHandlerInstalled) return;
    BreakKeysHeld = false;
    for (size_t i = 0; i < kBreakSignalCount; ++i) {
        sigaction(kBreakSignals[i], nullptr, &SavedBreakSignals[i]);
        Handle(kBreakSignals[i], Stops(kBreakSignals[i], SavedBreakSignals[i]) ? OnStop : SIG_IGN, nullptr);
    }
    BreakHandlerInstalled = true;
}

void RestoreBreakKeys() {
    if (!BreakHandlerInstalled) return;
    for (size_t i = 0; i < kBreakSignalCount; ++i) {
        sigaction(kBreakSignals[i], &SavedBreakSignals[i], nullptr);
    }
    BreakHandlerInstalled = false;
}

void CatchDivideErrors(bool catching) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (catching) {
        action.sa_sigaction = OnDivideError;
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = SIG_DFL;
    }
    sigaction(SIGFPE, &action, nullptr);
}

// Large blocks: a read costs a system call, whatever its size.
uint8_t FileBlocks[kFileSlots][0xFE00];

}  // namespace

uint16_t OsDiskReadBlockSize(uint8_t /*slot*/) {
    return sizeof(FileBlocks[0]);
}

uint8_t* OsFileBlock(uint8_t slot) {
    return FileBlocks[slot];
}

DosVersion OsGetVersion() {
    return {5, 0};
}

DosVector OsHandlerEntry(ProgramHandler handler) {
    return {kProgramSegment, static_cast<uint16_t>(handler)};
}

DosVector OsReadVectorTable(uint8_t interrupt) {
    if (!VectorSet[interrupt]) return {kSystemSegment, static_cast<uint16_t>(interrupt * 4)};
    return VectorTable[interrupt];
}

void OsWriteVectorTable(uint8_t interrupt, DosVector handler) {
    VectorTable[interrupt] = handler;
    VectorSet[interrupt] = true;
}

DosVector OsGetVector(uint8_t interrupt) {
    return OsReadVectorTable(interrupt);
}

void OsSetVector(uint8_t interrupt, DosVector handler) {
    OsWriteVectorTable(interrupt, handler);
    if (interrupt == kDivideErrorInterrupt) {
        CatchDivideErrors(SameVector(handler, OsHandlerEntry(ProgramHandler::DivideError)));
    } else if (interrupt == kBreakInterrupt) {
        if (SameVector(handler, OsHandlerEntry(ProgramHandler::Break))) {
            InstallBreakHandler();
        } else {
            RestoreBreakKeys();
        }
    }
}

bool OsGetBreakChecking() {
    return BreakChecking;
}

void OsSetBreakChecking(bool on) {
    BreakChecking = on;
}

void HoldBreakKeys() {
    if (BreakKeysHeld || !BreakHandlerInstalled) return;
    BreakKeysHeld = true;
    for (int signal : kBreakSignals) Handle(signal, SIG_IGN, nullptr);
}

// The break keys are not given their old meaning back, as DOS gives the
// break vector its old handler back only once the process has ended: a
// signal that arrives as a run that has changed its files ends changes
// nothing, and the run ends with its own status.
void OsTerminate(uint8_t status) {
    WriteOutConsole();
    _exit(status);
}

// An offset from the executable's load address, so that it is the same from
// run to run.
DosVector OsCodeLocation(const void* returnAddress) {
    if (returnAddress == nullptr) return {0, 0};
    uintptr_t offset = reinterpret_cast<uintptr_t>(returnAddress) - reinterpret_cast<uintptr_t>(&__executable_start);
    return {static_cast<uint16_t>((offset >> 16) & 0xFFFF), static_cast<uint16_t>(offset & 0xFFFF)};
}
