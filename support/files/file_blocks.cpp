// The file service's second face (file_blocks.h): a file's blocks read in
// place, for passing over its lines.
#include "support/files/file_blocks.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/file_reading.h"
#include "support/files/file_records.h"
#include "support/files/line_ends.h"

namespace {

// Tried once, before anything is read ahead: a pipe looks like a file, but
// its position cannot be moved, and what is read of it cannot be read again.
bool PositionMoves(OpenFileRecord& record) {
    ReadingState& reading = record.reading;
    if (reading.positionMoves == ReadingState::PositionMoves::Untried) {
        DosReply moved = OsMoveTo(record.handle, reading.bufferOffset + reading.readCount);
        EndRunIfAbandoned(moved);
        reading.positionMoves = moved.failed ? ReadingState::PositionMoves::No : ReadingState::PositionMoves::Yes;
    }
    return reading.positionMoves == ReadingState::PositionMoves::Yes;
}

}  // namespace

OpenFileRecord* FileToPassOver(uint16_t fileNumber) {
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForReading) FatalError(kErrorBadFileMode);
    if (record.characterDevice || !record.reading.dropsCtrlZ || !HasByte(record)) return nullptr;
    return PositionMoves(record) && OffsetsKept(record) ? &record : nullptr;
}

FileBlock HeldBlock(const OpenFileRecord& record) {
    return {record.buffer, record.reading.bufferOffset, record.reading.validCount};
}

FileBlock BlockBefore(OpenFileRecord& record, uint32_t end) {
    const ReadingState& reading = record.reading;
    if (end <= reading.bufferOffset || end > reading.bufferOffset + reading.validCount) ReadBlockBefore(record, end);
    return HeldBlock(record);
}

uint16_t BlockSize(const OpenFileRecord& record) {
    return record.bufferSize;
}

bool ReadBlockOn(OpenFileRecord& record) {
    ReadNextBlock(record);
    return record.reading.validCount != 0 && OffsetsKept(record);
}

bool OffsetsKept(const OpenFileRecord& record) {
    return !record.reading.offsetsLost;
}

uint32_t ReaderOffset(const OpenFileRecord& record) {
    return record.reading.bufferOffset + record.reading.position;
}

void CountLinesPassed(OpenFileRecord& record, uint32_t from, uint32_t to) {
    if (!record.reading.namesLines) return;
    uint32_t reader = ReaderOffset(record);
    MoveReaderTo(record, from);
    // Every line end counts once; the dropped bytes between a CR and its LF
    // count for nothing, and those that lead from before `to` to after it end
    // the count. Once at `to`, nothing more is read: HasData would pass the
    // dropped bytes after it.
    uint8_t before = 0;
    while (ReaderOffset(record) < to && HasData(record) && ReaderOffset(record) < to) {
        uint8_t byte = record.buffer[record.reading.position++];
        if (EndsLine(byte) && !CompletesCrLf(before, byte)) ++record.reading.linesRead;
        before = byte;
    }
    MoveReaderTo(record, reader);
}
