// Passing over the lines of a log that cannot change a scan for two words.
//
// Forward, one pass proves that every line up to some point fits the room a
// read would give it: within that many bytes of each line's start stands a CR
// that ends a line however the bytes before it are read. That search and the
// one for a Ctrl-Z, which ends the data, are all the work done on the bulk of
// the bytes. Backward from that point the words are searched for; the lines
// around an occurrence are gathered as the reader gathers them, to learn
// whether a word stands in them from the column on. The reader then moves to
// the last line that holds one, and later on past the lines that change nothing.
//
// What holds between the steps (checked where the build checks promises,
// support/run/invariant.h):
// - the proof (FitProof): every line that begins from where it started up to
//   `knownStart` fits into `room` bytes; `knownStart` <= `start`, the start of
//   the line still to be proved, or while `lineFeedMayFollow` the buffer's end
//   just past a CR that ended it (an LF that begins the next block goes with
//   that CR); the buffer's bytes below `searched` (<= its count) hold no CR
//   past `start` that ends a line for certain;
// - a pass ends at or after the reader's position, at the start of the first
//   line that might not fit or at the data's end; the last lines begin before
//   that end, and the deciding line, if any, before them;
// - between calls (LinePassing): the reader stands at a line's start; while
//   it is before `skipTo`, no line from where it stands up to `skipTo` decides,
//   and it is moved there; before `plainUntil` (the data's end, once a pass
//   reached it) it gathers every line itself;
// - a line whose end lies in a block passed without a search is left to the
//   reader: the proof cannot show that it fits.
#include "support/files/file_records.h"
#include "support/files/line_ends.h"
#include "support/files/word_search.h"
#include "support/run/error_numbers.h"
#include "support/run/fatal_error.h"
#include "support/run/invariant.h"
#include "support/text/bytes.h"

namespace {

constexpr uint32_t kNoLine = 0xFFFFFFFFu;

// The bytes the buffer holds, and where they lie in the file: the searches
// below look at indices within it and answer in file offsets.
struct FileWindow {
    const uint8_t* bytes;
    uint32_t offset;  // of bytes[0]
    uint16_t count;
};

FileWindow WindowOf(const OpenFileRecord& record) {
    return {record.buffer, record.reading.bufferOffset, record.reading.validCount};
}

uint32_t EndOf(const FileWindow& window) {
    return window.offset + window.count;
}

// The index of a file offset within the window, or of the window's start or
// end for one before or after it.
uint16_t IndexIn(const FileWindow& window, uint32_t offset) {
    if (offset <= window.offset) return 0;
    return offset >= EndOf(window) ? window.count : static_cast<uint16_t>(offset - window.offset);
}

uint32_t ReaderOffset(const OpenFileRecord& record) {
    return record.reading.bufferOffset + record.reading.position;
}

// The byte at a file offset before the end of the data: read in with the
// block that ends just after it when the buffer does not hold it.
uint8_t ReadByteAt(OpenFileRecord& record, uint32_t offset) {
    FileWindow window = WindowOf(record);
    if (offset < window.offset || offset >= EndOf(window)) ReadBlockBefore(record, offset + 1);
    return record.buffer[offset - record.reading.bufferOffset];
}

// The start of a line that begins at or before `at`, no lower than `low`, which
// is itself a line's start: just past the last CR before `at` that certainly
// ends a line, and the LF that goes with it.
uint32_t CertainLineStart(OpenFileRecord& record, uint32_t at, uint32_t low) {
    for (uint32_t cr = at; cr > low;) {
        --cr;
        if (ReadByteAt(record, cr) != kCarriageReturn) continue;
        if (cr != low && !EndsLineForCertain(ReadByteAt(record, cr - 1))) continue;
        uint32_t next = cr + 1;
        if (next < at && ReadByteAt(record, next) == kLineFeed) ++next;
        return next;
    }
    return low;
}

// The proof, block after block, that every line from the reader's position on
// fits into `room` bytes.
struct FitProof {
    uint16_t room;
    uint32_t start;          // of the line still to be proved to fit
    bool lineFeedMayFollow;  // `start` is just past a CR that ended the last block
    uint32_t knownStart;     // `start`, or while a line feed may follow, the last line's
    uint8_t beforeBuffer;    // the byte before the buffer's first
    uint16_t searched;       // the buffer's bytes below this hold no certain line end past `start`
};

// The last CR in [low, high) of the window that certainly ends a line, as a
// file offset, or kNoLine.
uint32_t LastCertainLineEnd(const FileWindow& window, uint16_t low, uint16_t high, uint8_t beforeWindow) {
    for (uint16_t at = high; at > low;) {
        const uint8_t* cr = FindLastByte(window.bytes + low, kCarriageReturn, at - low);
        if (cr == nullptr) return kNoLine;
        at = static_cast<uint16_t>(cr - window.bytes);
        if (EndsLineForCertain(at != 0 ? window.bytes[at - 1] : beforeWindow)) return window.offset + at;
    }
    return kNoLine;
}

// Moves the proof past every line that the buffer shows to fit: false when
// the line at its start might not (no line end within its room).
bool ProveInBuffer(const OpenFileRecord& record, FitProof& proof) {
    FileWindow window = WindowOf(record);
    for (;;) {
        bool windowInBuffer = EndOf(window) - proof.start > proof.room;
        // From the line's start, or the buffer's, to `room` bytes on; less
        // what an earlier search in this buffer showed to hold no certain
        // line end.
        uint16_t low = IndexIn(window, proof.start);
        uint16_t high = windowInBuffer ? IndexIn(window, proof.start + proof.room + 1) : window.count;
        if (low < proof.searched) low = proof.searched;
        if (high > proof.searched) proof.searched = high;
        uint32_t cr = LastCertainLineEnd(window, low, high, proof.beforeBuffer);
        // A CR that begins the line ends it, whatever stands before it.
        if (cr == kNoLine && proof.start >= window.offset && proof.start - window.offset < high &&
            window.bytes[proof.start - window.offset] == kCarriageReturn) {
            cr = proof.start;
        }
        if (cr == kNoLine) return !windowInBuffer;
        // The next line begins past the CR and the LF that goes with it.
        proof.start = cr + 1;
        if (proof.start < EndOf(window)) {
            if (window.bytes[proof.start - window.offset] == kLineFeed) ++proof.start;
        } else {
            proof.lineFeedMayFollow = !record.reading.endsInBuffer;
        }
        if (!proof.lineFeedMayFollow) proof.knownStart = proof.start;
        Invariant(proof.knownStart <= proof.start && proof.searched <= window.count &&
                  (!proof.lineFeedMayFollow || proof.start == EndOf(window)));
        // Searched to the buffer's end, a window that reaches past it goes
        // on in the next block.
        if (EndOf(window) - proof.start <= proof.room && proof.searched >= window.count) return true;
    }
}

// The next block into the buffer, the proof going on in it: false when the
// data have ended instead.
bool ProveOnInNextBlock(OpenFileRecord& record, FitProof& proof) {
    if (record.reading.validCount != 0) proof.beforeBuffer = record.buffer[record.reading.validCount - 1];
    ReadNextBlock(record);
    proof.searched = 0;
    if (record.reading.validCount == 0 && !record.reading.endsInBuffer) return false;
    if (proof.lineFeedMayFollow && record.reading.validCount != 0 && record.buffer[0] == kLineFeed) ++proof.start;
    proof.lineFeedMayFollow = false;
    proof.knownStart = proof.start;
    return true;
}

struct FittingLines {
    uint32_t end;  // where the first line that might not fit begins, or the data's end
    bool toDataEnd;
};

// From the reader's position, a line's start: how far every line certainly
// fits into `room` bytes. Reads on; the buffer then holds the last block read.
FittingLines EndOfFittingLines(OpenFileRecord& record, uint16_t room) {
    uint32_t here = ReaderOffset(record);
    FitProof proof{room, here, false, here, kNul, 0};
    for (;;) {
        // While the window reaches past the next block's end, no line can end
        // unproved before it: blocks are passed without a search.
        if (room >= record.bufferSize) {
            uint32_t before = record.reading.bufferOffset;
            if (!PassBlocks(record, proof.start + (room - record.bufferSize), proof.beforeBuffer)) {
                return {EndOf(WindowOf(record)), true};
            }
            if (record.reading.bufferOffset != before) proof.searched = 0;
        }
        if (!ProveInBuffer(record, proof)) return {proof.start, false};
        uint32_t end = EndOf(WindowOf(record));
        if (record.reading.endsInBuffer) return {end, true};
        // The window goes on into the next block, unless its offset could
        // not be kept: then the line that ends the buffer is left to the reader.
        if (end > kLastKeptOffset) return {proof.knownStart, false};
        if (!ProveOnInNextBlock(record, proof)) return {end, true};
    }
}

bool HoldsEither(const Text& line, TextView first, TextView second, uint16_t column) {
    return HoldsFrom(View(line), first, column) || HoldsFrom(View(line), second, column);
}

// Gathers the lines that begin in [start, end), `start` being a line's start:
// the start of the last that holds either word from `column` on, or kNoLine.
uint32_t LastLineHolding(OpenFileRecord& record, uint32_t start, uint32_t end, TextView first, TextView second,
                         uint16_t column, Text& line) {
    MoveReaderTo(record, start);
    uint32_t last = kNoLine;
    while (HasByte(record)) {
        uint32_t lineStart = ReaderOffset(record);
        if (lineStart >= end) break;
        GatherLine(record, line);
        if (HoldsEither(line, first, second, column)) last = lineStart;
    }
    return last;
}

// The file offset of the last place in the window's [low, high) that may
// belong to an occurrence of either word, or kNoLine.
uint32_t LastPlaceOfEither(const FileWindow& window, uint16_t low, uint16_t high, const SoughtWord& first,
                           const SoughtWord& second) {
    uint16_t place = LastPlaceOf(first, window.bytes, low, high);
    uint16_t other = LastPlaceOf(second, window.bytes, low, high);
    if (place == kNowhere || (other != kNowhere && other > place)) place = other;
    return place == kNowhere ? kNoLine : window.offset + place;
}

// The start of the last line in [start, end) that holds either word from
// `column` on, or kNoLine; `start` and `end` are lines' starts. Places where a
// word may stand are searched for from `end` back; one whose lines cannot
// decide (the word stands before the column, or is none) sends the search on
// before them.
uint32_t LastDecidingLine(OpenFileRecord& record, uint32_t start, uint32_t end, TextView first, TextView second,
                          uint16_t column, Text& line) {
    SoughtWord firstWord = Sought(first);
    SoughtWord secondWord = Sought(second);
    uint32_t searchEnd = end;  // no line from here on decides
    while (searchEnd > start) {
        FileWindow window = WindowOf(record);
        if (searchEnd <= window.offset || searchEnd > EndOf(window)) {
            ReadBlockBefore(record, searchEnd);
            window = WindowOf(record);
        }
        uint32_t low = start > window.offset ? start : window.offset;
        uint32_t place =
            LastPlaceOfEither(window, IndexIn(window, low), IndexIn(window, searchEnd), firstWord, secondWord);
        if (place == kNoLine) {
            searchEnd = low;
            continue;
        }
        // No word stands past this place, so only the lines that begin at or
        // before it need gathering.
        uint32_t lineStart = CertainLineStart(record, place, start);
        uint32_t decider = LastLineHolding(record, lineStart, place + 1, first, second, column, line);
        if (decider != kNoLine) return decider;
        searchEnd = lineStart;
    }
    return kNoLine;
}

// A line's start at or before that of the data's last line, no lower than
// `low`: the data's last line end, if it ends in one, is passed over first.
uint32_t LastLinesStart(OpenFileRecord& record, uint32_t dataEnd, uint32_t low) {
    uint32_t end = dataEnd;
    if (end > low && ReadByteAt(record, end - 1) == kLineFeed && end - 1 > low &&
        ReadByteAt(record, end - 2) == kCarriageReturn) {
        end -= 2;
    } else if (end > low && ReadByteAt(record, end - 1) == kCarriageReturn) {
        end -= 1;
    }
    return CertainLineStart(record, end, low);
}

// Tried once, before anything is read ahead: a pipe looks like a file, but its
// position cannot be moved, and what is read of it cannot be read again. Nor
// are lines passed over once the offsets are no longer kept.
bool PassingPossible(OpenFileRecord& record) {
    LinePassing& passing = record.reading.passing;
    if (passing.trial == LinePassing::Trial::Untried) {
        DosReply moved = OsMoveTo(record.handle, record.reading.bufferOffset + record.reading.readCount);
        EndRunIfAbandoned(moved);
        passing.trial = moved.failed ? LinePassing::Trial::Impossible : LinePassing::Trial::Possible;
    }
    return passing.trial == LinePassing::Trial::Possible && !record.reading.offsetsLost;
}

}  // namespace

ENTRY_POINT void SkipToDecidingLines(uint16_t fileNumber, TextView first, TextView second, uint16_t column, Text& line,
                                     uint16_t growth) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForReading) FatalError(kErrorBadFileMode);
    if (record.characterDevice || first.length == 0 || second.length == 0) return;
    if (!HasByte(record) || !PassingPossible(record)) return;
    uint32_t here = ReaderOffset(record);
    if (record.reading.passing.skipTo > here) {
        MoveReaderTo(record, record.reading.passing.skipTo);
        return;
    }
    if (here < record.reading.passing.plainUntil) return;

    uint16_t room = RoomToGather(line);
    room = room > growth ? static_cast<uint16_t>(room - growth) : 0;
    FittingLines fitting = EndOfFittingLines(record, room);
    Invariant(fitting.end >= here);
    // After the deciding line the reader goes on at the line that might not
    // fit, or near the data's end at its last lines, which the reader gathers
    // so that `line` ends as the last one. Where they begin is found first,
    // from the last block, which the buffer may still hold. The reader
    // gathers the last lines anyway, so the deciding line is searched for
    // before them alone; the search leaves the buffer at that line for the
    // reader.
    uint32_t next = fitting.end;
    if (fitting.toDataEnd) {
        next = LastLinesStart(record, fitting.end, here);
        record.reading.passing.plainUntil = fitting.end;
    }
    uint32_t decider = LastDecidingLine(record, here, next, first, second, column, line);
    Invariant(here <= next && next <= fitting.end && (decider == kNoLine || (here <= decider && decider < next)));
    if (decider == kNoLine) {
        MoveReaderTo(record, next);
    } else {
        MoveReaderTo(record, decider);
        record.reading.passing.skipTo = next;
    }
}
