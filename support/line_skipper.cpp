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
#include "support/bytes.h"
#include "support/error_numbers.h"
#include "support/fatal_error.h"
#include "support/file_records.h"

namespace {

constexpr uint8_t kNul = 0;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint32_t kNoLine = 0xFFFFFFFFu;

uint32_t ReaderOffset(const OpenFileRecord& record) {
    return record.bufferOffset + record.position;
}

uint32_t BufferEnd(const OpenFileRecord& record) {
    return record.bufferOffset + record.validCount;
}

// A CR ends a line in every reading unless it follows an LF, which makes it
// part of the line, or a NUL, which may stand between it and an LF.
bool EndsLineForCertain(uint8_t before) {
    return before != kLineFeed && before != kNul;
}

// The byte at a file offset before the end of the data, read in with the
// block that ends just after it when the buffer does not hold it.
uint8_t ByteAt(OpenFileRecord& record, uint32_t offset) {
    if (offset < record.bufferOffset || offset >= BufferEnd(record)) ReadBlockBefore(record, offset + 1);
    return record.buffer[offset - record.bufferOffset];
}

// The start of a line that begins at or before `at`, no lower than `low`, which
// is itself a line's start: just past the last CR before `at` that certainly
// ends a line, and the LF that goes with it.
uint32_t CertainLineStart(OpenFileRecord& record, uint32_t at, uint32_t low) {
    for (uint32_t cr = at; cr > low;) {
        --cr;
        if (ByteAt(record, cr) != kCarriageReturn) continue;
        if (cr != low && !EndsLineForCertain(ByteAt(record, cr - 1))) continue;
        uint32_t next = cr + 1;
        if (next < at && ByteAt(record, next) == kLineFeed) ++next;
        return next;
    }
    return low;
}

struct FittingLines {
    uint32_t end;  // where the first line that might not fit begins, or the data's end
    bool toDataEnd;
};

// From the reader's position, a line's start: how far every line certainly
// fits into `room` bytes. Reads on; the buffer then holds the last block read.
FittingLines EndOfFittingLines(OpenFileRecord& record, uint16_t room) {
    uint32_t start = ReaderOffset(record);  // of the line to be proved
    bool lineFeedMayFollow = false;         // `start` is just past a CR that ended the last buffer
    uint32_t knownStart = start;            // `start`, or before a line feed may follow, the last line's
    uint8_t beforeBuffer = kNul;            // the byte before the buffer's first
    uint16_t searched = 0;                  // the buffer's bytes below this hold no certain line end past `start`
    for (;;) {
        // While the window reaches past the next block's end, no line can end
        // unproved before it: blocks are passed without a search.
        if (room >= record.bufferSize) {
            uint32_t before = record.bufferOffset;
            if (!PassBlocks(record, start + (room - record.bufferSize), beforeBuffer)) {
                return {BufferEnd(record), true};
            }
            if (record.bufferOffset != before) searched = 0;
        }
        const uint8_t* bytes = record.buffer;
        uint32_t end = BufferEnd(record);
        {
            bool windowInBuffer = end - start > room;
            // The window: from the line's start, or the buffer's, to `room` bytes
            // on; less what an earlier window in this buffer showed to hold no
            // certain line end.
            uint16_t low = static_cast<uint16_t>(start > record.bufferOffset ? start - record.bufferOffset : 0);
            uint16_t high =
                windowInBuffer ? static_cast<uint16_t>(start + room - record.bufferOffset + 1) : record.validCount;
            if (low < searched) low = searched;
            searched = high > searched ? high : searched;
            bool found = false;
            uint16_t at = high;
            while (!found && at > low) {
                const uint8_t* cr = FindLastByte(bytes + low, kCarriageReturn, at - low);
                if (cr == nullptr) break;
                at = static_cast<uint16_t>(cr - bytes);
                uint8_t before = at != 0 ? bytes[at - 1] : beforeBuffer;
                found = EndsLineForCertain(before);
            }
            // A CR that begins the line ends it, whatever stands before it.
            if (!found && start >= record.bufferOffset && start - record.bufferOffset < high &&
                bytes[start - record.bufferOffset] == kCarriageReturn) {
                at = static_cast<uint16_t>(start - record.bufferOffset);
                found = true;
            }
            if (found) {
                // The next line begins past the CR and the LF that goes with it.
                start = record.bufferOffset + at + 1;
                if (at + 1u < record.validCount) {
                    if (bytes[at + 1] == kLineFeed) ++start;
                } else {
                    lineFeedMayFollow = !record.endsInBuffer;
                }
                if (!lineFeedMayFollow) knownStart = start;
                // Searched to the buffer's end, a window that reaches past it goes
                // on in the next block at once.
                if (end - start > room || searched < record.validCount) continue;
            } else if (windowInBuffer) {
                return {start, false};
            }
        }
        if (record.endsInBuffer) return {end, true};
        // The window goes on into the next block, unless its offset could
        // not be kept: then the line that ends the buffer is left to the reader.
        if (end > kLastKeptOffset) return {knownStart, false};
        if (record.validCount != 0) beforeBuffer = bytes[record.validCount - 1];
        ReadNextBlock(record);
        searched = 0;
        if (record.validCount == 0 && !record.endsInBuffer) return {end, true};
        if (lineFeedMayFollow && record.validCount != 0 && record.buffer[0] == kLineFeed) ++start;
        lineFeedMayFollow = false;
        knownStart = start;
    }
}

// How rare each letter is in text: its place from the most frequent on.
struct LetterRanks {
    uint8_t rank[26];
    constexpr LetterRanks() : rank() {
        constexpr char kMostToLeastFrequent[] = "ETAOINSRHLDCUMFPGWYBVKXJQZ";
        for (uint8_t place = 0; place < 26; ++place) rank[kMostToLeastFrequent[place] - 'A'] = place;
    }
};
constexpr LetterRanks kLetterRanks;

// Any other byte counts as rarer than every letter.
uint8_t FrequencyRank(uint8_t c) {
    c = UpperCase(c);
    return c >= 'A' && c <= 'Z' ? kLetterRanks.rank[c - 'A'] : 26;
}

// A word, and which of its bytes is searched for: its least frequent letter,
// which leaves the fewest places to reject.
struct SoughtWord {
    TextView word;
    uint16_t rarest;
};

SoughtWord Sought(TextView word) {
    uint16_t rarest = 0;
    for (uint16_t i = 1; i < word.length; ++i) {
        if (FrequencyRank(word.bytes[i]) > FrequencyRank(word.bytes[rarest])) rarest = i;
    }
    return {word, rarest};
}

// Whether the word's letters around its rarest one stand around `at` in
// [low, high), with nothing but NULs between them (a NUL is dropped from a
// line, so it can join a word). Running into either end counts as a match:
// the word may go on in the bytes beyond it.
bool WordAround(const SoughtWord& sought, const uint8_t* bytes, uint16_t at, uint16_t low, uint16_t high) {
    const TextView& word = sought.word;
    uint16_t after = static_cast<uint16_t>(at + 1);
    for (uint16_t letter = static_cast<uint16_t>(sought.rarest + 1); letter != word.length; ++after) {
        if (after == high) break;
        if (bytes[after] == kNul) continue;
        if (bytes[after] != word.bytes[letter++]) return false;
    }
    uint16_t before = at;
    for (uint16_t letter = sought.rarest; letter != 0;) {
        if (before == low) break;
        --before;
        if (bytes[before] == kNul) continue;
        if (bytes[before] != word.bytes[--letter]) return false;
    }
    return true;
}

// The last place in [low, high) that may belong to an occurrence of the word,
// or nullptr.
const uint8_t* LastPlaceOf(const SoughtWord& sought, const uint8_t* bytes, uint16_t low, uint16_t high) {
    uint8_t letter = sought.word.bytes[sought.rarest];
    for (uint16_t end = high; end > low;) {
        const uint8_t* at = FindLastByte(bytes + low, letter, end - low);
        if (at == nullptr) return nullptr;
        end = static_cast<uint16_t>(at - bytes);
        if (WordAround(sought, bytes, end, low, high)) return at;
    }
    return nullptr;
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
        if (searchEnd <= record.bufferOffset || searchEnd > BufferEnd(record)) ReadBlockBefore(record, searchEnd);
        uint32_t low = start > record.bufferOffset ? start : record.bufferOffset;
        uint16_t lowIndex = static_cast<uint16_t>(low - record.bufferOffset);
        uint16_t highIndex = static_cast<uint16_t>(searchEnd - record.bufferOffset);
        const uint8_t* place = LastPlaceOf(firstWord, record.buffer, lowIndex, highIndex);
        const uint8_t* other = LastPlaceOf(secondWord, record.buffer, lowIndex, highIndex);
        if (place == nullptr || (other != nullptr && other > place)) place = other;
        if (place == nullptr) {
            searchEnd = low;
            continue;
        }
        // No word stands past this place, so only the lines that begin at or
        // before it need gathering.
        uint32_t placeOffset = record.bufferOffset + static_cast<uint32_t>(place - record.buffer);
        uint32_t lineStart = CertainLineStart(record, placeOffset, start);
        uint32_t decider = LastLineHolding(record, lineStart, placeOffset + 1, first, second, column, line);
        if (decider != kNoLine) return decider;
        searchEnd = lineStart;
    }
    return kNoLine;
}

// A line's start at or before that of the data's last line, no lower than
// `low`: the data's last line end, if it ends in one, is passed over first.
uint32_t LastLinesStart(OpenFileRecord& record, uint32_t dataEnd, uint32_t low) {
    uint32_t end = dataEnd;
    if (end > low && ByteAt(record, end - 1) == kLineFeed && end - 1 > low &&
        ByteAt(record, end - 2) == kCarriageReturn) {
        end -= 2;
    } else if (end > low && ByteAt(record, end - 1) == kCarriageReturn) {
        end -= 1;
    }
    return CertainLineStart(record, end, low);
}

// Tried once, before anything is read ahead: a pipe looks like a file, but its
// position cannot be moved, and what is read of it cannot be read again. Nor
// are lines passed over once the offsets are no longer kept.
bool PassingPossible(OpenFileRecord& record) {
    LinePassing& passing = record.passing;
    if (passing.trial == LinePassing::Trial::Untried) {
        DosReply moved = OsMoveTo(record.handle, record.bufferOffset + record.readCount);
        EndRunIfAbandoned(moved);
        passing.trial = moved.failed ? LinePassing::Trial::Impossible : LinePassing::Trial::Possible;
    }
    return passing.trial == LinePassing::Trial::Possible && !record.offsetsLost;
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
    if (record.passing.skipTo > here) {
        MoveReaderTo(record, record.passing.skipTo);
        return;
    }
    if (here < record.passing.plainUntil) return;

    uint16_t room = RoomToGather(line);
    room = room > growth ? static_cast<uint16_t>(room - growth) : 0;
    FittingLines fitting = EndOfFittingLines(record, room);
    uint32_t decider = LastDecidingLine(record, here, fitting.end, first, second, column, line);
    // After the deciding line the reader goes on at the line that might not
    // fit, or near the data's end at its last lines, which the reader gathers
    // so that `line` ends as the last one.
    uint32_t next = fitting.end;
    if (fitting.toDataEnd) {
        next = LastLinesStart(record, fitting.end, decider != kNoLine ? decider : here);
        record.passing.plainUntil = fitting.end;
    }
    if (decider == kNoLine) {
        MoveReaderTo(record, next);
    } else {
        MoveReaderTo(record, decider);
        record.passing.skipTo = next;
    }
}
