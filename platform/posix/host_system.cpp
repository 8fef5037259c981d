// Version, interrupt vectors, break keys, the end of the process and code
// locations on a host. The vector table is the program's own: DOS's vectors
// that the host has a signal for are mapped onto it (divide error onto SIGFPE,
// break onto SIGINT and SIGQUIT).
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

struct sigaction SavedInterrupt;
struct sigaction SavedQuit;
bool BreakKeysIgnored;

void OnDivideError(int, siginfo_t* info, void*) {
    DivideErrorTrap(info->si_addr);
}

void IgnoreBreakKeys() {
    if (BreakKeysIgnored) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &SavedInterrupt);
    sigaction(SIGQUIT, &ignore, &SavedQuit);
    BreakKeysIgnored = true;
}

void RestoreBreakKeys() {
    if (!BreakKeysIgnored) return;
    sigaction(SIGINT, &SavedInterrupt, nullptr);
    sigaction(SIGQUIT, &SavedQuit, nullptr);
    BreakKeysIgnored = false;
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
            IgnoreBreakKeys();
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

// As DOS restores the break vector when a process ends, the break keys get
// their old meaning back here.
void OsTerminate(uint8_t status) {
    RestoreBreakKeys();
    _exit(status);
}

// An offset from the executable's load address, so that it is the same from
// run to run.
DosVector OsCodeLocation(const void* returnAddress) {
    if (returnAddress == nullptr) return {0, 0};
    uintptr_t offset = reinterpret_cast<uintptr_t>(returnAddress) - reinterpret_cast<uintptr_t>(&__executable_start);
    return {static_cast<uint16_t>((offset >> 16) & 0xFFFF), static_cast<uint16_t>(offset & 0xFFFF)};
}
