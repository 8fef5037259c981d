#include "support/passing/word_search.h"

#include "support/files/line_ends.h"
#include "support/text/bytes.h"
#include "support/text/letters.h"

namespace {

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

// Whether the word's letters around its rarest one stand around `at` in
// [low, high), with nothing but dropped bytes between them.
bool WordAround(const SoughtWord& sought, const uint8_t* bytes, uint16_t at, uint16_t low, uint16_t high) {
    const TextView& word = sought.word;
    uint16_t after = static_cast<uint16_t>(at + 1);
    for (uint16_t letter = static_cast<uint16_t>(sought.rarest + 1); letter != word.length; ++after) {
        if (after == high) break;
        if (DroppedInLog(bytes[after])) continue;
        if (bytes[after] != word.bytes[letter++]) return false;
    }
    uint16_t before = at;
    for (uint16_t letter = sought.rarest; letter != 0;) {
        if (before == low) break;
        --before;
        if (DroppedInLog(bytes[before])) continue;
        if (bytes[before] != word.bytes[--letter]) return false;
    }
    return true;
}

}  // namespace

SoughtWord PlanWordSearch(TextView word) {
    uint16_t rarest = 0;
    for (uint16_t i = 1; i < word.length; ++i) {
        if (FrequencyRank(word.bytes[i]) > FrequencyRank(word.bytes[rarest])) rarest = i;
    }
    return {word, rarest};
}

uint16_t LastPlaceOf(const SoughtWord& sought, const uint8_t* bytes, uint16_t low, uint16_t high) {
    uint8_t letter = sought.word.bytes[sought.rarest];
    for (uint16_t end = high; end > low;) {
        const uint8_t* at = FindLastByte(bytes + low, letter, end - low);
        if (at == nullptr) return kNowhere;
        end = static_cast<uint16_t>(at - bytes);
        if (WordAround(sought, bytes, end, low, high)) return end;
    }
    return kNowhere;
}
