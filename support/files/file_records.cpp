#include "support/files/file_records.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/line_ends.h"
#include "support/text/bytes.h"

namespace {

OpenFileRecord FileRecords[kFileSlots];

void WriteChecked(OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    DosReply reply = OsWriteFile(record.handle, bytes, count);
    EndRunIfAbandoned(reply);
    if (reply.failed) {
        uint16_t error = RefusalErrorNumber(TransferOf(record), reply.value);
        // A failure while the file is being closed closes it before the report.
        if (record.state == RecordState::Closing) CloseQuietly(record);
        FatalError(error);
    }
    if (reply.value < count) {
        // What was written stays: the file is closed before the report.
        bool onDevice = record.characterDevice;
        CloseQuietly(record);
        FatalError(onDevice ? kErrorDeviceIo : kErrorDiskFull);
    }
}

// The file position moved to `offset`, with the buffer emptied there.
void MoveFilePosition(OpenFileRecord& record, uint32_t offset) {
    RequireDone(OsMoveTo(record.handle, offset), DosFailure::Move);
    record.reading.moreData = true;
    record.reading.bufferOffset = offset;
    record.reading.readCount = 0;
    record.reading.validCount = 0;
    record.reading.position = 0;
}

}  // namespace

OpenFileRecord* FindRecord(uint16_t fileNumber) {
    if (fileNumber == 0 || fileNumber > 255) return nullptr;
    for (OpenFileRecord& record : FileRecords) {
        if (record.state != RecordState::Free && record.fileNumber == fileNumber) return &record;
    }
    return nullptr;
}

OpenFileRecord& RecordOf(uint16_t fileNumber) {
    OpenFileRecord* record = FindRecord(fileNumber);
    if (record == nullptr) FatalError(kErrorBadFileNumber);
    return *record;
}

OpenFileRecord* FindFreeRecord() {
    for (OpenFileRecord& record : FileRecords) {
        if (record.state == RecordState::Free) return &record;
    }
    return nullptr;
}

OpenFileRecord& RecordInSlot(uint8_t slot) {
    return FileRecords[slot];
}

uint8_t SlotOf(const OpenFileRecord& record) {
    return static_cast<uint8_t>(&record - FileRecords);
}

DosFailure TransferOf(const OpenFileRecord& record) {
    return record.characterDevice ? DosFailure::DeviceTransfer : DosFailure::DiskTransfer;
}

void CloseQuietly(OpenFileRecord& record) {
    if (record.device == ServiceDevice::None && record.state != RecordState::Closed) OsCloseFile(record.handle);
    if (record.writing.replacing) OsDeleteFile(record.fullName.bytes);
    record = OpenFileRecord{};
}

void ReleaseFilesInTransition() {
    for (OpenFileRecord& record : FileRecords) {
        if (record.state != RecordState::Free && record.state != RecordState::Open) CloseQuietly(record);
    }
}

void CloseOpenFiles() {
    for (OpenFileRecord& record : FileRecords) {
        if (record.state == RecordState::Free) continue;
        bool writesOut = record.state != RecordState::Created && !record.writing.replacing;
        if (writesOut && record.mode == OpenMode::ForWriting && !record.characterDevice) {
            if (record.writing.emptyPending) OsWriteFile(record.handle, record.buffer, 0);
            if (record.writing.waiting != 0) OsWriteFile(record.handle, record.buffer, record.writing.waiting);
            uint32_t end;
            OsMoveToEnd(record.handle, end);
        }
        CloseQuietly(record);
    }
}

RAISES_NO_ERROR void PrepareFiles() {
    GiveFatalEndFileSteps(CloseOpenFiles, ReleaseFilesInTransition);
}

RAISES_NO_ERROR void ForgetOpenFiles() {
    for (OpenFileRecord& record : FileRecords) record = OpenFileRecord{};
    ForgetNamedFile();
}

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

namespace {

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

void WriteBytesOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    if (record.writing.emptyPending) {
        WriteChecked(record, bytes, 0);
        record.writing.emptyPending = false;
    }
    if (count != 0) WriteChecked(record, bytes, count);
}

void WriteOut(OpenFileRecord& record) {
    WriteBytesOut(record, record.buffer, record.writing.waiting);
    record.writing.waiting = 0;
}
