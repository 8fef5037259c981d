// The writer's core: the bytes of a file open for writing sent to DOS, and
// what closing a written file needs first, for the line writer, the rewrite
// and the closing at an end alike.
#include "support/files/file_writing.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"

namespace {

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

void Send(OpenFileRecord& record, const uint8_t* bytes, uint16_t count, Replies replies) {
    if (replies == Replies::Checked) {
        WriteChecked(record, bytes, count);
    } else {
        OsWriteFile(record.handle, bytes, count);
    }
}

void SendOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count, Replies replies) {
    if (record.writing.emptyPending) {
        Send(record, bytes, 0, replies);
        record.writing.emptyPending = false;
    }
    if (count != 0) Send(record, bytes, count, replies);
}

}  // namespace

void WriteBytesOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    SendOut(record, bytes, count, Replies::Checked);
}

void WriteOut(OpenFileRecord& record) {
    WriteBytesOut(record, record.buffer, record.writing.waiting);
    record.writing.waiting = 0;
}

void FinishWriting(OpenFileRecord& record, Replies replies) {
    if (record.mode != OpenMode::ForWriting || record.characterDevice) return;
    SendOut(record, record.buffer, record.writing.waiting, replies);
    record.writing.waiting = 0;
    uint32_t end;
    DosReply moved = OsMoveToEnd(record.handle, end);
    if (replies == Replies::Ignored) return;
    EndRunIfAbandoned(moved);
    if (moved.failed) {
        CloseQuietly(record);
        FatalError(RefusalErrorNumber(DosFailure::Move, moved.value));
    }
}
