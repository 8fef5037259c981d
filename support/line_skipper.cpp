// Passing over lines that hold neither of two words, a whole buffer at a
// time: the words are searched for across the buffer rather than line by
// line, and the lines before the first place that may hold one are passed
// over without being gathered.
#include "support/bytes.h"
#include "support/error_numbers.h"
#include "support/fatal_error.h"
#include "support/file_records.h"

namespace {

constexpr uint8_t kNul = 0;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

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

// Whether the word's first `letters` letters end right before `at`, with no
// byte but NULs between them (a NUL is dropped from a line, so it can join a
// word). Running into `from`, where the line began, counts as a match.
bool EndsBefore(TextView word, uint16_t letters, const uint8_t* at, const uint8_t* from) {
    while (letters != 0) {
        if (at == from) return true;
        --at;
        if (*at == kNul) continue;
        if (*at != word.bytes[--letters]) return false;
    }
    return true;
}

// The same forwards: the word's letters from `letter` on begin at `at`.
// Running into the buffer's end counts as a match.
bool GoesOnAt(TextView word, uint16_t letter, const uint8_t* at, const uint8_t* end) {
    while (letter != word.length) {
        if (at == end) return true;
        if (*at == kNul) {
            ++at;
            continue;
        }
        if (*at++ != word.bytes[letter++]) return false;
    }
    return true;
}

// The first byte of [from, end) that may belong to an occurrence of the word:
// NULs between its letters allowed, and one cut off by either end counting
// too. `end` when there is none.
const uint8_t* FirstPlaceOf(const SoughtWord& sought, const uint8_t* from, const uint8_t* end) {
    const TextView& word = sought.word;
    if (word.length == 0) return from;
    for (const uint8_t* at = from; at < end; ++at) {
        at = FindByte(at, word.bytes[sought.rarest], static_cast<size_t>(end - at));
        if (at == nullptr) break;
        if (!GoesOnAt(word, static_cast<uint16_t>(sought.rarest + 1), at + 1, end)) continue;
        if (!EndsBefore(word, sought.rarest, at, from)) continue;
        // Back to where the word may begin: over its letters and any NULs.
        const uint8_t* start = at;
        for (uint16_t letters = sought.rarest; letters != 0 && start != from;) {
            --start;
            if (*start != kNul) --letters;
        }
        while (start != from && start[-1] == kNul) --start;
        return start;
    }
    return end;
}

// The end of the last whole line in [from, stop), or `from`. A CR ends a line
// unless it comes right after a stored LF (NULs between them dropped); a CR
// that does not follow an LF at all ends one for certain, which is all this
// needs. The CR must not be the buffer's last byte, so that an LF after it is
// seen and consumed.
const uint8_t* EndOfLastLine(const uint8_t* from, const uint8_t* stop, const uint8_t* bufferEnd) {
    if (stop == bufferEnd && stop > from) --stop;
    for (const uint8_t* at = stop; at > from;) {
        --at;
        if (*at != kCarriageReturn) continue;
        const uint8_t* before = at;
        while (before != from && before[-1] == kNul) --before;
        if (before != from && before[-1] == kLineFeed) continue;
        return at[1] == kLineFeed ? at + 2 : at + 1;
    }
    return from;
}

}  // namespace

[[gnu::noinline]] void SkipLinesWithout(uint16_t fileNumber, TextView first, TextView second) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForReading) FatalError(kErrorBadFileMode);
    SoughtWord firstWord = Sought(first);
    SoughtWord secondWord = Sought(second);
    while (HasByte(record)) {
        const uint8_t* from = record.buffer + record.position;
        const uint8_t* end = record.buffer + record.validCount;
        // The first byte that may belong to a line holding either word.
        const uint8_t* stop = FirstPlaceOf(firstWord, from, end);
        stop = FirstPlaceOf(secondWord, from, stop);
        const uint8_t* passed = EndOfLastLine(from, stop, end);
        record.position = static_cast<uint16_t>(passed - record.buffer);
        // Stopped short of the buffer's end: a line that may hold a word, or
        // one that goes on into the next buffer, is the reader's to gather.
        if (passed != end) return;
    }
}
