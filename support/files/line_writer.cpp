// Writing text line files.
#include "support/files/line_writer.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/file_records.h"
#include "support/files/file_writing.h"
#include "support/files/line_ends.h"
#include "support/text/bytes.h"

namespace {

// Bytes through the buffer; after a write-out, a remainder of a whole block or
// more goes to the file in one piece.
void PutIntoBuffer(OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    while (count != 0) {
        uint16_t room = static_cast<uint16_t>(record.bufferSize - record.writing.waiting);
        uint16_t taken = count < room ? count : room;
        CopyBytes(record.buffer + record.writing.waiting, bytes, taken);
        record.writing.waiting = static_cast<uint16_t>(record.writing.waiting + taken);
        bytes += taken;
        count = static_cast<uint16_t>(count - taken);
        if (record.writing.waiting == record.bufferSize) {
            WriteOut(record);
            if (count >= record.bufferSize) {
                WriteBytesOut(record, bytes, count);
                return;
            }
        }
    }
}

void PutToService(const OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        RequireDone(OsDirectConsoleOutput(bytes[i]), TransferOf(record));
    }
}

// A character device takes each run of bytes at once, never a Ctrl-Z.
void PutToDevice(OpenFileRecord& record, const uint8_t* bytes, uint16_t count) {
    while (count != 0) {
        uint16_t run = 0;
        while (run < count && bytes[run] != kEndOfFile) ++run;
        if (run != 0) {
            if (record.device == ServiceDevice::Console) {
                PutToService(record, bytes, run);
            } else {
                WriteBytesOut(record, bytes, run);
            }
        }
        uint16_t skipped = run < count ? static_cast<uint16_t>(run + 1) : run;
        bytes += skipped;
        count = static_cast<uint16_t>(count - skipped);
    }
}

}  // namespace

namespace {

// The line end as the bytes kLineEnd ends with.
bool EndsInLineFeedAlone(LineEnding ending) {
    return ending == LineEnding::AsLineFeedFile && OsKeepsLineFeedEnds();
}

}  // namespace

uint16_t LineEndLength(LineEnding ending) {
    return EndsInLineFeedAlone(ending) ? 1 : sizeof(kLineEnd);
}

ENTRY_POINT void WriteLine(uint16_t fileNumber, TextView line, LineEnding ending) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForWriting) FatalError(kErrorBadFileMode);
    PutLine(record, line, ending);
}

void PutLine(OpenFileRecord& record, TextView line, LineEnding ending) {
    uint16_t endLength = LineEndLength(ending);
    const uint8_t* end = kLineEnd + sizeof(kLineEnd) - endLength;
    if (record.characterDevice) {
        PutToDevice(record, line.bytes, line.length);
        PutToDevice(record, end, endLength);
        return;
    }
    PutIntoBuffer(record, line.bytes, line.length);
    PutIntoBuffer(record, end, endLength);
}
