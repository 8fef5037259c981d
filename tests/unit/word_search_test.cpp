// The word search over a span of bytes, without a file: where a word may
// stand, with NULs between its letters and at the span's ends.
#include "support/word_search.h"

#include <gtest/gtest.h>

#include "tests/case_name.h"
#include "tests/shown.h"
#include "tests/sim/text_values.h"

namespace {

using case_names::operator<<;

TEST(WordSearch, SearchesEachWordByItsLeastFrequentLetter) {
    EXPECT_EQ(Sought(Literal("RING")).rarest, 3u);  // G
    EXPECT_EQ(Sought(Literal("NMBR")).rarest, 2u);  // B
}

struct PlaceCase {
    const char* what;
    std::string bytes;
    size_t expected;  // the index of the word's searched letter, or npos
};

class WordPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(WordPlaces, AreTheLastThatMayHoldTheWord) {
    const PlaceCase& c = GetParam();
    SoughtWord sought = Sought(Literal("NMBR"));
    auto bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    uint16_t place = LastPlaceOf(sought, bytes, 0, static_cast<uint16_t>(c.bytes.size()));
    size_t found = place == kNowhere ? std::string::npos : place;
    EXPECT_EQ(found, c.expected) << Shown(c.bytes);
}

using namespace std::string_literals;
INSTANTIATE_TEST_SUITE_P(Spans, WordPlaces,
                         testing::Values(PlaceCase{"Whole", "x NMBR = 1", 4}, PlaceCase{"TheLastOfTwo", "NMBR NMBR", 7},
                                         PlaceCase{"NulsBetweenLetters", "NM\0\0B\0R"s, 4},
                                         PlaceCase{"ALetterWrong", "NMXBR BBS", std::string::npos},
                                         PlaceCase{"TheOtherCase", "nmbr", std::string::npos},
                                         PlaceCase{"RunningIntoTheStart", "BR = 5", 0},
                                         PlaceCase{"RunningIntoTheEnd", "x NM\0B"s, 5},
                                         PlaceCase{"None", "RING", std::string::npos}),
                         CaseName());

}  // namespace
