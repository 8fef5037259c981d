// Reading text line files: bytes delivered from the buffer, lines gathered by
// the line-end rules, and the end test.
#include "support/files/line_reader.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/file_reading.h"
#include "support/files/file_records.h"
#include "support/files/line_ends.h"
#include "support/text/bytes.h"

namespace {

// What a line does not store as it stands; the last only where Ctrl-Z is dropped.
constexpr uint8_t kSpecialBytes[] = {kCarriageReturn, kLineFeed, kNul, kEndOfFile};

// The first byte in the span that a line does not store as it stands (a CR,
// an LF or a dropped byte), or nullptr: the bytes before it go into the line
// unchanged.
const uint8_t* FindSpecialByte(const OpenFileRecord& record, const uint8_t* from, uint16_t count) {
    const uint8_t* special = nullptr;
    uint16_t limit = count;
    uint8_t kinds = record.reading.dropsCtrlZ ? 4 : 3;
    for (uint8_t kind = 0; kind < kinds; ++kind) {
        if (const uint8_t* at = FindByte(from, kSpecialBytes[kind], limit)) {
            special = at;
            limit = static_cast<uint16_t>(at - from);
        }
    }
    return special;
}

// Past the run of the dropped byte at the reader's position, within the buffer.
void PassDroppedRun(OpenFileRecord& record) {
    const uint8_t* at = record.buffer + record.reading.position;
    uint16_t left = static_cast<uint16_t>(record.reading.validCount - record.reading.position);
    record.reading.position = static_cast<uint16_t>(record.reading.position + RunOfByteAt(at, *at, left));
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

bool HasData(OpenFileRecord& record) {
    while (HasByte(record)) {
        if (!IsDropped(record, record.buffer[record.reading.position])) return true;
        PassDroppedRun(record);
    }
    return false;
}

ENTRY_POINT bool AtEnd(uint16_t fileNumber) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForReading) FatalError(kErrorBadFileMode);
    return !HasData(record);
}

ENTRY_POINT LineEnd ReadLine(uint16_t fileNumber, Text& line) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = ReadableRecord(fileNumber);
    if (!HasData(record)) FatalError(kErrorInputPastEnd);
    ++record.reading.linesRead;
    record.reading.gathering = true;
    LineEnd ended = GatherLine(record, line);
    record.reading.gathering = false;
    return ended;
}

namespace {

// The name the file whose lines are named goes by.
struct NamedFile {
    uint8_t name[kNamedLength];
    uint16_t length;
};
NamedFile Named;

}  // namespace

ENTRY_POINT void NameLinesInReports(uint16_t fileNumber, TextView name) {
    NOTE_FAILING_CALL();
    RecordOf(fileNumber).reading.namesLines = true;
    Named.length = name.length < kNamedLength ? name.length : kNamedLength;
    CopyBytes(Named.name, name.bytes, Named.length);
}

void ForgetNamedFile() {
    Named = {};
}

ENTRY_POINT uint32_t LinesRead(uint16_t fileNumber) {
    NOTE_FAILING_CALL();
    return RecordOf(fileNumber).reading.linesRead;
}

bool NamedLineInReading(TextView& name, uint32_t& lineNumber) {
    for (uint8_t slot = 0; slot < kFileSlots; ++slot) {
        const OpenFileRecord& record = RecordInSlot(slot);
        if (record.state == RecordState::Free || !record.reading.gathering || !record.reading.namesLines) continue;
        name = {Named.name, Named.length};
        lineNumber = record.reading.linesRead;
        return true;
    }
    return false;
}

namespace {

// The bytes up to the next line end stored in `line`, or with no line passed
// over unstored; what ended the line.
LineEnd PassLine(OpenFileRecord& record, Text* line) {
    if (line != nullptr) Clear(*line);
    while (HasByte(record)) {
        const uint8_t* from = record.buffer + record.reading.position;
        uint16_t count = static_cast<uint16_t>(record.reading.validCount - record.reading.position);
        const uint8_t* special = FindSpecialByte(record, from, count);
        uint16_t plain = special != nullptr ? static_cast<uint16_t>(special - from) : count;
        if (plain != 0) {
            if (line != nullptr) AppendPiece(*line, from, plain);
            record.reading.position = static_cast<uint16_t>(record.reading.position + plain);
        }
        if (special == nullptr) continue;
        if (IsDropped(record, *special)) {
            PassDroppedRun(record);
            continue;
        }
        // The buffer may be read anew below: the byte is kept.
        uint8_t ending = *special;
        ++record.reading.position;
        if (ending == kLineFeed) return LineEnd::LineFeed;
        // The CR ends the line; the next byte that counts goes with it when it
        // is an LF. The keyboard is not read beyond the CR.
        if (record.device == ServiceDevice::Keyboard) return LineEnd::CarriageReturn;
        if (HasData(record) && CompletesCrLf(ending, record.buffer[record.reading.position])) {
            ++record.reading.position;
            return LineEnd::CrLf;
        }
        return LineEnd::CarriageReturn;
    }
    return LineEnd::None;
}

}  // namespace

LineEnd GatherLine(OpenFileRecord& record, Text& line) {
    return PassLine(record, &line);
}

// A device may deliver lines without end: its lines are not counted.
ENTRY_POINT uint32_t LinesLeft(uint16_t fileNumber) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = ReadableRecord(fileNumber);
    if (record.characterDevice) return kLinesNotCounted;
    uint32_t lines = 0;
    for (; HasData(record); ++lines) PassLine(record, nullptr);
    return lines;
}
