// The word search over a span of bytes, without a file: where a word may
// stand, with NULs between its letters and at the span's ends.
#include "support/passing/word_search.h"

#include <gtest/gtest.h>

#include "tests/case_name.h"
#include "tests/shown.h"
#include "tests/sim/text_values.h"

namespace {

using case_names::operator<<;

// A place of the last occurrence, whichever of its letters the search looks
// for first: the place lies within it. A part of the word that runs into an
// end of the span counts where the span holds the letter looked for, which a
// span beyond holds otherwise.
struct PlaceCase {
    const char* what;
    const char* word;
    std::string bytes;
    size_t first;  // the last occurrence's first byte and its last, or npos
    size_t last;
};

class WordPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(WordPlaces, LieInTheLastOccurrence) {
    const PlaceCase& c = GetParam();
    // The word stays where the sought word's view points.
    const std::string word = c.word;
    SoughtWord sought = PlanWordSearch(ViewOf(word));
    auto bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    uint16_t place = LastPlaceOf(sought, bytes, 0, static_cast<uint16_t>(c.bytes.size()));
    if (c.first == std::string::npos) {
        EXPECT_EQ(place, kNowhere) << Shown(c.bytes);
    } else {
        EXPECT_GE(place, c.first) << Shown(c.bytes);
        EXPECT_LE(place, c.last) << Shown(c.bytes);
    }
}

using namespace std::string_literals;
constexpr size_t kNone = std::string::npos;
INSTANTIATE_TEST_SUITE_P(Spans, WordPlaces,
                         testing::Values(PlaceCase{"Whole", "NMBR", "x NMBR = 1", 2, 5},
                                         PlaceCase{"TheLastOfTwo", "NMBR", "NMBR NMBR", 5, 8},
                                         PlaceCase{"NulsBetweenLetters", "NMBR", "NM\0\0B\0R"s, 0, 6},
                                         PlaceCase{"ALetterWrong", "NMBR", "NMXBR BBS", kNone, 0},
                                         PlaceCase{"TheOtherCase", "NMBR", "nmbr", kNone, 0},
                                         PlaceCase{"RunningIntoTheStart", "NMBR", "BR = 5", 0, 1},
                                         PlaceCase{"RunningIntoTheEnd", "NMBR", "x NM\0B"s, 2, 5},
                                         PlaceCase{"None", "NMBR", "RING", kNone, 0},
                                         PlaceCase{"RingWhole", "RING", "CONNECT RING 2400", 8, 11},
                                         PlaceCase{"RingsLast", "RING", "RINGING RING", 8, 11},
                                         PlaceCase{"RingFromTheStart", "RING", "NG xx", 0, 1},
                                         PlaceCase{"RingNone", "RING", "RIN G", kNone, 0},
                                         PlaceCase{"ALongerWord", "CONNECT", "x CONN\0ECT 9600"s, 2, 9},
                                         PlaceCase{"OneLetter", "E", "xEyEz", 3, 3}),
                         CaseName());

}  // namespace
