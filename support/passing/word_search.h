// Where a word may stand in a span of bytes that lines will be gathered from.
// The word is searched for by its least frequent letter, which leaves the
// fewest places to reject. Between its letters a NUL or a Ctrl-Z counts as
// nothing, as a log's line drops them; and a word that runs into either end
// of the span counts as standing there, as it may go on in the bytes beyond.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

struct SoughtWord {
    TextView word;
    uint16_t rarest;  // the index of the byte searched for
};

SoughtWord PlanWordSearch(TextView word);

constexpr uint16_t kNowhere = 0xFFFF;

// The index of the last place in bytes[low, high) that may belong to an
// occurrence of the word, or kNowhere.
uint16_t LastPlaceOf(const SoughtWord& sought, const uint8_t* bytes, uint16_t low, uint16_t high);
