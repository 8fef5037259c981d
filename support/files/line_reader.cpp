// Reading text line files: bytes delivered from the buffer, lines gathered by
// the line-end rules, and the end test.
#include "support/files/file_records.h"
#include "support/files/line_ends.h"
#include "support/run/error_numbers.h"
#include "support/run/fatal_error.h"
#include "support/text/bytes.h"

namespace {

// The first CR, LF or NUL in the span, or nullptr: the bytes before it go
// into the line unchanged.
const uint8_t* FindSpecialByte(const uint8_t* from, uint16_t count) {
    const uint8_t* special = FindByte(from, kCarriageReturn, count);
    uint16_t limit = special != nullptr ? static_cast<uint16_t>(special - from) : count;
    if (const uint8_t* lineFeed = FindByte(from, kLineFeed, limit)) {
        special = lineFeed;
        limit = static_cast<uint16_t>(lineFeed - from);
    }
    if (const uint8_t* nul = FindByte(from, kNul, limit)) special = nul;
    return special;
}

// A file open for writing holds no data for its reader, so a read there meets
// what a read past the end meets (62), while the end test asks something the
// mode does not serve (54, as writing a file open for reading does). Both
// numbers are documented; the program's own steps do neither.
OpenFileRecord& ReadableRecord(uint16_t fileNumber) {
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForReading) FatalError(kErrorInputPastEnd);
    return record;
}

}  // namespace

ENTRY_POINT bool AtEnd(uint16_t fileNumber) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForReading) FatalError(kErrorBadFileMode);
    return !HasByte(record);
}

ENTRY_POINT void ReadLine(uint16_t fileNumber, Text& line) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = ReadableRecord(fileNumber);
    if (!HasByte(record)) FatalError(kErrorInputPastEnd);
    GatherLine(record, line);
}

void GatherLine(OpenFileRecord& record, Text& line) {
    Clear(line);
    // A CR right after stored LF bytes is stored too.
    bool afterStoredLineFeed = false;
    while (HasByte(record)) {
        const uint8_t* from = record.buffer + record.reading.position;
        uint16_t count = static_cast<uint16_t>(record.reading.validCount - record.reading.position);
        const uint8_t* special = FindSpecialByte(from, count);
        uint16_t plain = special != nullptr ? static_cast<uint16_t>(special - from) : count;
        if (plain != 0) {
            ExtendText(line, from, plain);
            record.reading.position = static_cast<uint16_t>(record.reading.position + plain);
            afterStoredLineFeed = false;
        }
        if (special == nullptr) continue;
        uint8_t byte = *special;
        ++record.reading.position;
        if (byte == kNul) continue;
        if (byte == kLineFeed || afterStoredLineFeed) {
            ExtendText(line, &byte, 1);
            afterStoredLineFeed = byte == kLineFeed;
            continue;
        }
        // The CR ends the line; an LF right after it goes with it. The
        // keyboard is not read beyond the CR.
        if (record.device != ServiceDevice::Keyboard && HasByte(record) &&
            record.buffer[record.reading.position] == kLineFeed) {
            ++record.reading.position;
        }
        return;
    }
}
