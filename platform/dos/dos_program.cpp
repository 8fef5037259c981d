// What the DOS program brings besides the services: its handlers' entry
// points, its file buffers and where its code lies.
#include "platform/dos/dos_blocks.h"
#include "platform/dos/dos_call.h"

extern "C" char RunCriticalErrorEntry[];
extern "C" char ProbeCriticalErrorEntry[];
extern "C" char BreakEntry[];
extern "C" char DivideErrorEntry[];
extern "C" char OverflowEntry[];

// In the order of ProgramHandler.
const char* const kHandlerEntries[] = {DivideErrorEntry, OverflowEntry, BreakEntry, RunCriticalErrorEntry,
                                       ProbeCriticalErrorEntry};

DosVector OsHandlerEntry(ProgramHandler handler) {
    return {CodeSegment(), OffsetOf(kHandlerEntries[static_cast<uint8_t>(handler)])};
}

// The offset in the program's code segment, as its link map gives it; the
// segment DOS loaded it at changes from run to run and is not shown.
DosVector OsCodeLocation(const void* returnAddress) {
    return {0, OffsetOf(returnAddress)};
}

namespace {
// Filled by DOS before they are read: the start-up need not clear them.
[[gnu::section(".bss.noinit")]] uint8_t FirstSlotBlock[kDosFirstSlotBlockSize];
[[gnu::section(".bss.noinit")]] uint8_t FileBlocks[kFileSlots - 1][kDosSlotBlockSize];
}  // namespace

uint16_t OsDiskReadBlockSize(uint8_t slot) {
    return slot == 0 ? kDosFirstSlotBlockSize : kDosSlotBlockSize;
}

uint8_t* OsFileBlock(uint8_t slot) {
    return slot == 0 ? FirstSlotBlock : FileBlocks[slot - 1];
}
