// What the DOS program brings besides the services: its handlers' entry
// points, its file buffers, where its code lies and its command line.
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

// The command tail, as the start-up code copies it from the PSP into the data
// segment: its length, then its characters.
extern "C" const uint8_t ProgramCommandTail[128];

namespace {

bool IsBlank(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

// Words are split at blanks alone, as on a host: "KESTRUM/T" holds the word
// "/T", and "/T/V" is one word.
bool OsCommandWord(uint8_t index, ByteSpan& word) {
    const uint8_t* at = ProgramCommandTail + 1;
    const uint8_t* end = at + (ProgramCommandTail[0] < 127 ? ProgramCommandTail[0] : 127);
    for (;;) {
        while (at != end && IsBlank(*at)) ++at;
        if (at == end) return false;
        const uint8_t* start = at;
        while (at != end && !IsBlank(*at)) ++at;
        if (index-- == 0) {
            word = {start, static_cast<uint16_t>(at - start)};
            return true;
        }
    }
}
