// Passing over the lines of a log that cannot change a scan for two words.
//
// Forward, one pass proves that every line up to some point fits the room a
// read would give it: within that many bytes of each line's start stands a CR
// or an LF, or the bytes between are dropped ones, which a line does not
// store. The search for the last line end in each stretch of `room` bytes,
// made from the stretch's end, is all the work done on the bulk of a text; a
// run of dropped bytes (NULs, Ctrl-Z) is crossed a run at a time, and the long
// ones are kept so that nothing reads them again. Backward from that point
// the words are searched for; the lines around an occurrence are gathered as
// the reader gathers them, to learn whether a word stands in them from the
// column on. The reader then moves to the last line that holds one, and later
// on past the lines that change nothing.
//
// What holds between the steps (checked where the build checks promises,
// support/fail/invariant.h):
// - the proof (FitProof): every line that begins from where it started up to
//   `start` fits into `room` bytes, and the line that begins at `start`
//   stores at most `bound` bytes before `at` (`start` <= `at`, `bound` <=
//   `room`); a proof that ends at a line that might not fit ends at a line's
//   first byte, never between a CR and the LF that goes with it;
// - a pass ends at or after the reader's position, at the start of the first
//   line that might not fit or at the data's end; the last line begins before
//   that end, and the deciding line, if any, before it;
// - a kept run holds dropped bytes alone;
// - between calls (PassingState): the reader stands at a line's start; while
//   it is before `skipTo`, no line from where it stands up to `skipTo` decides,
//   and it is moved there; before `plainUntil` (the data's end, once a pass
//   reached it) it gathers every line itself.
#include "support/passing/deciding_lines.h"

#include "support/fail/invariant.h"
#include "support/files/file_blocks.h"
#include "support/files/line_ends.h"
#include "support/passing/word_search.h"
#include "support/text/bytes.h"

namespace {

constexpr uint32_t kNoLine = 0xFFFFFFFFu;
// A shorter run costs a search back less than keeping it would save.
constexpr uint32_t kRunWorthKeeping = 512;
// How far back from a stretch's end its line end is looked for first.
constexpr uint16_t kLastBytes = 256;

// The log being passed over: its file, and what the passing keeps.
struct Log {
    OpenFileRecord& file;
    PassingState& passing;
};

uint32_t EndOf(const FileBlock& block) {
    return block.offset + block.count;
}

// The index of a file offset within the block, or of the block's start or
// end for one before or after it.
uint16_t IndexIn(const FileBlock& block, uint32_t offset) {
    if (offset <= block.offset) return 0;
    return offset >= EndOf(block) ? block.count : static_cast<uint16_t>(offset - block.offset);
}

// The byte at a file offset before the end of the data.
uint8_t ReadByteAt(OpenFileRecord& file, uint32_t offset) {
    FileBlock block = BlockBefore(file, offset + 1);
    return block.bytes[offset - block.offset];
}

// The kept runs.

void KeepRun(PassingState& passing, uint32_t start, uint32_t end) {
    if (end - start < kRunWorthKeeping) return;
    if (passing.runCount == PassingState::kRunsKept) {
        for (uint8_t i = 1; i < PassingState::kRunsKept; ++i) passing.runs[i - 1] = passing.runs[i];
        --passing.runCount;
    }
    passing.runs[passing.runCount++] = {start, end};
}

// The kept run that `offset` stands in, or nullptr.
const DroppedRun* RunHolding(const PassingState& passing, uint32_t offset) {
    for (uint8_t i = 0; i < passing.runCount; ++i) {
        if (passing.runs[i].start <= offset && offset < passing.runs[i].end) return &passing.runs[i];
    }
    return nullptr;
}

// A search back from `end`: `end` moved below the kept runs that end at or
// after it, and the span it reads next, [low, end), kept above the end of
// the kept run below it.
struct SpanBack {
    uint32_t low;
    uint32_t end;
};

SpanBack NextSpanBack(const PassingState& passing, uint32_t low, uint32_t end) {
    for (uint8_t i = passing.runCount; i != 0;) {
        const DroppedRun& run = passing.runs[--i];
        if (run.start < end && end <= run.end) end = run.start;
        if (run.end <= end && run.end > low) low = run.end;
    }
    return {low < end ? low : end, end};
}

// The reader moved to a line's start, and past the kept run that starts it.
void MoveReaderToLine(Log& log, uint32_t offset) {
    if (const DroppedRun* run = RunHolding(log.passing, offset)) offset = run->end;
    MoveReaderTo(log.file, offset);
}

// Searches within a block, at its indices, answering in file offsets.

// The last CR or LF in bytes[low, high), or nullptr.
const uint8_t* LastLineEndByte(const uint8_t* bytes, uint16_t low, uint16_t high) {
    const uint8_t* lineFeed = FindLastByte(bytes + low, kLineFeed, high - low);
    const uint8_t* after = lineFeed != nullptr ? lineFeed + 1 : bytes + low;
    const uint8_t* carriageReturn = FindLastByte(after, kCarriageReturn, static_cast<size_t>(bytes + high - after));
    return carriageReturn != nullptr ? carriageReturn : lineFeed;
}

// The last CR or LF in the block's [low, high), as a file offset, or kNoLine.
// Lines are short: the last bytes are searched first.
uint32_t LastLineEndIn(const FileBlock& block, uint16_t low, uint16_t high) {
    uint16_t split = high - low > kLastBytes ? static_cast<uint16_t>(high - kLastBytes) : low;
    for (;;) {
        if (const uint8_t* found = LastLineEndByte(block.bytes, split, high)) {
            return block.offset + static_cast<uint32_t>(found - block.bytes);
        }
        if (split == low) return kNoLine;
        high = split;
        split = low;
    }
}

// Where the run of dropped bytes that ends at `high` begins, no lower than `low`.
uint16_t DroppedRunStart(const FileBlock& block, uint16_t low, uint16_t high) {
    while (high > low && DroppedInLog(block.bytes[high - 1])) {
        high = static_cast<uint16_t>(high - RunOfByteBefore(block.bytes + low, block.bytes[high - 1], high - low));
    }
    return high;
}

// Searches that read blocks.

// From `from`, in the buffer or at its end, past the dropped bytes, reading
// blocks on: true with `end` at the next byte that counts, or false with
// `end` at the data's end.
bool PassDroppedBytes(OpenFileRecord& file, uint32_t from, uint32_t& end) {
    for (;;) {
        FileBlock block = HeldBlock(file);
        uint16_t at = IndexIn(block, from);
        while (at < block.count && DroppedInLog(block.bytes[at])) {
            at = static_cast<uint16_t>(at + RunOfByteAt(block.bytes + at, block.bytes[at], block.count - at));
        }
        end = block.offset + at;
        if (at < block.count) return true;
        from = end;
        if (!ReadBlockOn(file)) return false;
    }
}

// What a search back looks for: the last byte that is not dropped, or the
// last CR or LF.
enum class LookingBackFor : uint8_t { CountingByte, LineEnd };

// The last byte sought before `end`, no lower than `low`, as a file offset,
// or kNoLine. The kept runs are passed unread.
uint32_t SearchBack(Log& log, uint32_t end, uint32_t low, LookingBackFor sought) {
    for (;;) {
        SpanBack span = NextSpanBack(log.passing, low, end);
        if (span.end <= low) return kNoLine;
        FileBlock block = BlockBefore(log.file, span.end);
        uint32_t spanLow = span.low > block.offset ? span.low : block.offset;
        uint16_t from = IndexIn(block, spanLow);
        uint16_t to = IndexIn(block, span.end);
        if (sought == LookingBackFor::LineEnd) {
            uint32_t found = LastLineEndIn(block, from, to);
            if (found != kNoLine) return found;
        } else {
            uint16_t runStart = DroppedRunStart(block, from, to);
            if (runStart > from) return block.offset + runStart - 1;
        }
        end = spanLow;
    }
}

// The start of the line that holds the byte at `at`, no lower than `low`,
// itself a line's start.
uint32_t StartOfLineHolding(Log& log, uint32_t at, uint32_t low) {
    uint32_t lineEnd = SearchBack(log, at, low, LookingBackFor::LineEnd);
    return lineEnd == kNoLine ? low : lineEnd + 1;
}

// The proof, block after block, that every line from the reader's position on
// fits into `room` bytes.
struct FitProof {
    uint16_t room;
    uint32_t start;  // of the line still to be proved to fit
    uint32_t at;     // the bytes before this are accounted for
    uint16_t bound;  // at most this many bytes of the line from `start` stand before `at`
};

struct FittingLines {
    uint32_t end;  // where the first line that might not fit begins, or the data's end
    bool toDataEnd;
};

// The proof moved past the line end at `lineEnd`.
void NewLineAfter(FitProof& proof, uint32_t lineEnd) {
    proof.start = lineEnd + 1;
    proof.at = proof.start;
    proof.bound = 0;
}

// From the reader's position, a line's start: how far every line certainly
// fits into `room` bytes. Reads on; the buffer then holds the last block read.
FittingLines EndOfFittingLines(Log& log, uint16_t room) {
    OpenFileRecord& file = log.file;
    uint32_t here = ReaderOffset(file);
    FitProof proof{room, here, here, 0};
    for (;;) {
        FileBlock block = HeldBlock(file);
        uint32_t end = EndOf(block);
        if (proof.at >= end) {
            if (!ReadBlockOn(file)) return {end, OffsetsKept(file)};
            continue;
        }
        Invariant(proof.start <= proof.at && proof.bound <= proof.room && proof.at >= block.offset);
        // A line end at or before `reach` ends the line from `start` within
        // its room, and every line after it up to there is shorter still.
        uint32_t reach = proof.at + (proof.room - proof.bound);
        // A stretch that takes in the whole next block too leaves this one
        // unsearched, unless it ends in dropped bytes: where their run
        // begins is learnt here.
        if (reach >= end + BlockSize(file) && !DroppedInLog(block.bytes[block.count - 1])) {
            proof.bound = static_cast<uint16_t>(proof.bound + (end - proof.at));
            proof.at = end;
            continue;
        }
        uint16_t low = IndexIn(block, proof.at);
        uint16_t high = reach < end ? static_cast<uint16_t>(IndexIn(block, reach) + 1) : block.count;
        // The stretch holds its last byte, which is looked at next.
        Invariant(low < high);
        if (DroppedInLog(block.bytes[high - 1])) {
            // A run of dropped bytes: the line end before it, if any, then
            // the run crossed to its end, which adds nothing to the line.
            uint16_t runStart = DroppedRunStart(block, low, high);
            uint32_t lineEnd = LastLineEndIn(block, low, runStart);
            if (lineEnd != kNoLine) NewLineAfter(proof, lineEnd);
            uint32_t run = block.offset + runStart;
            proof.bound = static_cast<uint16_t>(proof.bound + (run - proof.at));
            bool counts = PassDroppedBytes(file, block.offset + high, proof.at);
            KeepRun(log.passing, run, proof.at);
            if (!counts) return {proof.at, OffsetsKept(file)};
            continue;
        }
        uint32_t lineEnd = LastLineEndIn(block, low, high);
        if (lineEnd != kNoLine) {
            NewLineAfter(proof, lineEnd);
        } else if (reach < end) {
            return {proof.start, false};
        }
        // A stretch that goes on past the buffer: no line end stands in the
        // rest of it.
        if (reach >= end) {
            proof.bound = static_cast<uint16_t>(proof.bound + (end - proof.at));
            proof.at = end;
        }
    }
}

// Gathers the lines that begin in [start, end), `start` being a line's start:
// the start of the last that holds either word from `column` on, or kNoLine.
uint32_t LastLineHolding(Log& log, uint32_t start, uint32_t end, const DecidingWords& words, Text& line) {
    MoveReaderToLine(log, start);
    uint32_t last = kNoLine;
    // The bytes before a line's first that counts are dropped ones, which
    // may run far past `end`: they are passed only up to it.
    while (ReaderOffset(log.file) < end && HasData(log.file)) {
        uint32_t lineStart = ReaderOffset(log.file);
        if (lineStart >= end) break;
        GatherLine(log.file, line);
        WordColumns held = WordsIn(words, View(line));
        if (held.first != 0 || held.second != 0) last = lineStart;
    }
    return last;
}

// The file offset of the last place in the block's [low, high) that may
// belong to an occurrence of either word, or kNoLine.
uint32_t LastPlaceOfEither(const FileBlock& block, uint16_t low, uint16_t high, const SoughtWord& first,
                           const SoughtWord& second) {
    uint16_t place = LastPlaceOf(first, block.bytes, low, high);
    uint16_t other = LastPlaceOf(second, block.bytes, low, high);
    if (place == kNowhere || (other != kNowhere && other > place)) place = other;
    return place == kNowhere ? kNoLine : block.offset + place;
}

// The start of the last line in [start, end) that holds either word from
// `column` on, or kNoLine; `start` and `end` are lines' starts. Places where a
// word may stand are searched for from `end` back; one whose lines cannot
// decide (the word stands before the column, or is none) sends the search on
// before them.
uint32_t LastDecidingLine(Log& log, uint32_t start, uint32_t end, const DecidingWords& words, Text& line) {
    SoughtWord firstWord = PlanWordSearch(words.first);
    SoughtWord secondWord = PlanWordSearch(words.second);
    uint32_t searchEnd = end;  // no line from here on decides
    for (;;) {
        SpanBack span = NextSpanBack(log.passing, start, searchEnd);
        if (span.end <= start) return kNoLine;
        FileBlock block = BlockBefore(log.file, span.end);
        uint32_t low = span.low > block.offset ? span.low : block.offset;
        uint32_t place = LastPlaceOfEither(block, IndexIn(block, low), IndexIn(block, span.end), firstWord, secondWord);
        if (place == kNoLine) {
            searchEnd = low;
            continue;
        }
        // No word stands past this place, so only the lines that begin at or
        // before it need gathering.
        uint32_t lineStart = StartOfLineHolding(log, place, start);
        uint32_t decider = LastLineHolding(log, lineStart, place + 1, words, line);
        if (decider != kNoLine) return decider;
        searchEnd = lineStart;
    }
}

// The start of the data's last line, no lower than `low`, a line's start; the
// data's end when no line begins at or after `low`. A line end the data end
// in belongs to the last line.
uint32_t LastLineStart(Log& log, uint32_t dataEnd, uint32_t low) {
    uint32_t last = SearchBack(log, dataEnd, low, LookingBackFor::CountingByte);
    if (last == kNoLine) return dataEnd;
    uint32_t lineEnd = last + 1;
    uint8_t byte = ReadByteAt(log.file, last);
    if (EndsLine(byte)) lineEnd = last;
    // Only an LF can end a pair; the byte before a CR is not read.
    if (byte == kLineFeed) {
        uint32_t before = SearchBack(log, last, low, LookingBackFor::CountingByte);
        if (before != kNoLine && CompletesCrLf(ReadByteAt(log.file, before), byte)) lineEnd = before;
    }
    return StartOfLineHolding(log, lineEnd, low);
}

}  // namespace

RAISES_NO_ERROR WordColumns WordsIn(const DecidingWords& words, TextView line) {
    return {WordColumnFrom(line, words.first, words.column), WordColumnFrom(line, words.second, words.column)};
}

ENTRY_POINT bool SkipToDecidingLines(uint16_t fileNumber, PassingState& passing, const DecidingWords& words, Text& line,
                                     uint16_t growth) {
    NOTE_FAILING_CALL();
    OpenFileRecord* file = FileToPassOver(fileNumber);
    if (file == nullptr || words.first.length == 0 || words.second.length == 0) return false;
    Log log{*file, passing};
    if (const DroppedRun* run = RunHolding(passing, ReaderOffset(*file))) MoveReaderTo(*file, run->end);
    if (!HasData(*file)) return false;
    uint32_t here = ReaderOffset(*file);
    if (passing.skipTo > here) {
        CountLinesPassed(*file, here, passing.skipTo);
        MoveReaderToLine(log, passing.skipTo);
        return false;
    }
    if (here < passing.plainUntil) return false;

    uint16_t room = RoomToGather(line);
    room = room > growth ? static_cast<uint16_t>(room - growth) : 0;
    FittingLines fitting = EndOfFittingLines(log, room);
    if (!OffsetsKept(*file)) {
        // Past 4 GiB the reader gathers every line itself.
        MoveReaderTo(*file, here);
        return false;
    }
    Invariant(fitting.end >= here);
    // After the deciding line the reader goes on at the line that might not
    // fit, or near the data's end at the last line, which the reader gathers
    // so that `line` ends as the last one. Where it begins is found first,
    // from the last block, which the buffer may still hold. The reader
    // gathers the last line anyway, so the deciding line is searched for
    // before it alone. The search gathers the deciding line as the reader
    // would, and leaves the reader after it: `line` holds it, read once.
    uint32_t next = fitting.end;
    if (fitting.toDataEnd) {
        next = LastLineStart(log, fitting.end, here);
        passing.plainUntil = fitting.end;
    }
    uint32_t decider = LastDecidingLine(log, here, next, words, line);
    Invariant(here <= next && next <= fitting.end && (decider == kNoLine || (here <= decider && decider < next)));
    if (decider == kNoLine) {
        CountLinesPassed(*file, here, next);
        MoveReaderToLine(log, next);
        return false;
    }
    CountLinesPassed(*file, here, ReaderOffset(*file));
    passing.skipTo = next;
    return true;
}
