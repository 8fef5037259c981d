// What the DOS program brings besides the services: its handlers' entry
// points, its file buffers and where its code lies.
#include "platform/dos/dos_call.h"
#include "support/text_files.h"

extern "C" char RunCriticalErrorEntry[];
extern "C" char ProbeCriticalErrorEntry[];
extern "C" char BreakEntry[];
extern "C" char DivideErrorEntry[];
extern "C" char OverflowEntry[];

DosVector OsHandlerEntry(ProgramHandler handler) {
    const char* entry = RunCriticalErrorEntry;
    switch (handler) {
        case ProgramHandler::DivideError:
            entry = DivideErrorEntry;
            break;
        case ProgramHandler::Overflow:
            entry = OverflowEntry;
            break;
        case ProgramHandler::Break:
            entry = BreakEntry;
            break;
        case ProgramHandler::CriticalError:
            entry = RunCriticalErrorEntry;
            break;
        case ProgramHandler::ProbeCriticalError:
            entry = ProbeCriticalErrorEntry;
            break;
    }
    return {CodeSegment(), OffsetOf(entry)};
}

DosVector OsCodeLocation(const void* returnAddress) {
    return {CodeSegment(), OffsetOf(returnAddress)};
}

namespace {
uint8_t FileBlocks[kFileSlots][512];
}

const uint16_t OsDiskReadBlockSize = sizeof(FileBlocks[0]);

uint8_t* OsFileBlock(uint8_t slot) {
    return FileBlocks[slot];
}
