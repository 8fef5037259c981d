#include "support/file_records.h"

#include "support/bytes.h"
#include "support/error_numbers.h"
#include "support/fatal_error.h"
#include "support/lifecycle.h"

OpenFileRecord FileRecords[kFileSlots];

namespace {

constexpr uint8_t kEndOfFile = 26;

struct FileInTransit {
    bool active;
    uint16_t handle;
    OpenFileRecord* record;
};
FileInTransit Transit;

// A failure while the file is being closed closes it before the report.
void CloseIfInTransit(OpenFileRecord& record) {
    if (Transit.active && Transit.record == &record) {
        CloseQuietly(record);
        Transit = {};
    }
}

void WriteChecked(OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    DosReply reply = OsWriteFile(record.handle, bytes, count);
    if (reply.failed || reply.abandoned) {
        uint16_t error = TransferError(record, reply);
        CloseIfInTransit(record);
        FatalError(error);
    }
    if (reply.value < count) {
        // What was written stays: the file is closed before the report.
        bool device = record.characterDevice;
        CloseQuietly(record);
        Transit = {};
        FatalError(device ? kErrorDeviceIo : kErrorDiskFull);
    }
}

}  // namespace

OpenFileRecord* FindRecord(uint16_t fileNumber) {
    if (fileNumber == 0 || fileNumber > 255) return nullptr;
    for (OpenFileRecord& record : FileRecords) {
        if (record.fileNumber == fileNumber) return &record;
    }
    return nullptr;
}

OpenFileRecord& RecordOf(uint16_t fileNumber) {
    OpenFileRecord* record = FindRecord(fileNumber);
    if (record == nullptr) FatalError(kErrorBadFileNumber);
    return *record;
}

uint16_t TransferError(const OpenFileRecord& record, const DosReply& reply) {
    if (reply.abandoned) RaiseCriticalError(reply.critical);
    if (record.characterDevice) return kErrorDeviceIo;
    return SharingViolationReported() ? kErrorPermissionDenied : kErrorAccessDenied;
}

void CloseQuietly(OpenFileRecord& record) {
    if (record.device == ServiceDevice::None) OsCloseFile(record.handle);
    record = OpenFileRecord{};
}

void NoteInTransit(OpenFileRecord* record, uint16_t handle) {
    Transit = {true, handle, record};
}

void NoteTransitOver() {
    Transit = {};
}

void ReleaseFileInTransit() {
    if (!Transit.active) return;
    FileInTransit released = Transit;
    Transit = {};
    if (released.record != nullptr) {
        CloseQuietly(*released.record);
    } else {
        OsCloseFile(released.handle);
    }
}

bool HasByte(OpenFileRecord& record) {
    if (record.position < record.validCount) return true;
    if (!record.moreData) return false;
    if (record.endsInBuffer) {
        record.moreData = false;
        return false;
    }
    DosReply read = OsReadFile(record.handle, record.buffer, record.bufferSize);
    if (read.failed || read.abandoned) FatalError(TransferError(record, read));
    record.position = 0;
    record.validCount = read.value;
    if (!record.characterDevice) {
        if (const uint8_t* end = FindByte(record.buffer, kEndOfFile, read.value)) {
            record.validCount = static_cast<uint16_t>(end - record.buffer);
            record.endsInBuffer = true;
        }
    }
    if (record.validCount == 0) {
        record.moreData = false;
        return false;
    }
    return true;
}

void WriteBytesOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    if (record.emptyPending) {
        WriteChecked(record, bytes, 0);
        record.emptyPending = false;
    }
    if (count != 0) WriteChecked(record, bytes, count);
}

void WriteOut(OpenFileRecord& record) {
    WriteBytesOut(record, record.buffer, record.position);
    record.position = 0;
}
