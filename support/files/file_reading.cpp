// The reader's core: the buffer of a file open for reading refilled, and the
// reader moved, for the line reader and the passing over lines alike.
#include "support/files/file_reading.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/line_ends.h"
#include "support/text/bytes.h"

namespace {

// The file position moved to `offset`, with the buffer emptied there.
void MoveFilePosition(OpenFileRecord& record, uint32_t offset) {
    RequireDone(OsMoveTo(record.handle, offset), DosFailure::Move);
    record.reading.moreData = true;
    record.reading.bufferOffset = offset;
    record.reading.readCount = 0;
    record.reading.validCount = 0;
    record.reading.position = 0;
}

// The next block in place of the buffer's bytes, as DOS gives it. Every block
// passes here: it is written into each caller, and what a failure counts as
// is asked only when one comes.
[[gnu::always_inline]] inline void ReadBlockAsIs(OpenFileRecord& record) {
    uint32_t next = record.reading.bufferOffset + record.reading.readCount;
    if (next > kLastKeptOffset) record.reading.offsetsLost = true;
    DosReply read = OsReadFile(record.handle, record.buffer, record.bufferSize);
    EndRunIfAbandoned(read);
    if (read.failed) FatalError(RefusalErrorNumber(TransferOf(record), read.value));
    record.reading.bufferOffset = next;
    record.reading.readCount = read.value;
    record.reading.position = 0;
    record.reading.validCount = read.value;
}

}  // namespace

bool HasByte(OpenFileRecord& record) {
    if (record.reading.position < record.reading.validCount) return true;
    if (!record.reading.moreData) return false;
    if (EndsInBuffer(record.reading)) {
        record.reading.moreData = false;
        return false;
    }
    ReadNextBlock(record);
    if (record.reading.validCount == 0) {
        record.reading.moreData = false;
        return false;
    }
    return true;
}

void ReadNextBlock(OpenFileRecord& record) {
    ReadBlockAsIs(record);
    if (record.characterDevice) {
        // A device may deliver bytes without end, NULs (which a line drops)
        // among them: all it delivers counts towards the length of one line,
        // so that a run reading it ends.
        record.reading.deviceBytes = static_cast<uint16_t>(record.reading.deviceBytes + record.reading.validCount);
        if (record.reading.deviceBytes > kTextLimit) FatalError(kErrorTextTooLong);
        return;
    }
    if (record.reading.dropsCtrlZ) return;
    if (const uint8_t* end = FindByte(record.buffer, kEndOfFile, record.reading.validCount)) {
        record.reading.validCount = static_cast<uint16_t>(end - record.buffer);
    }
}

void MoveReaderTo(OpenFileRecord& record, uint32_t offset) {
    if (offset >= record.reading.bufferOffset && offset - record.reading.bufferOffset <= record.reading.validCount) {
        record.reading.position = static_cast<uint16_t>(offset - record.reading.bufferOffset);
        record.reading.moreData = true;
        return;
    }
    MoveFilePosition(record, offset);
}

// A whole block that ends at or before the data's end holds no Ctrl-Z, which
// would have ended them there: it is not searched for one. A first block
// shorter than that may go on past them.
void ReadBlockBefore(OpenFileRecord& record, uint32_t end) {
    if (end < record.bufferSize) {
        MoveFilePosition(record, 0);
        ReadNextBlock(record);
        return;
    }
    MoveFilePosition(record, end - record.bufferSize);
    ReadBlockAsIs(record);
}
