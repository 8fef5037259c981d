// Text values and the text memory they share.
#include <gtest/gtest.h>

#include <random>
#include <type_traits>

#include "support/fail/error_numbers.h"
#include "support/text/text.h"
#include "tests/sim/text_values.h"
#include "tests/unit/harness.h"

namespace {

Text First;
Text Second;

// The memory knows every Text by its address: a copy would share a block
// the memory moves without telling it.
static_assert(!std::is_copy_constructible_v<Text> && !std::is_copy_assignable_v<Text>);
static_assert(!std::is_move_constructible_v<Text> && !std::is_move_assignable_v<Text>);

TEST(TextMemory, AJoinPastTheLimitIsError5WhateverMemoryIsLeft) {
    static const std::string block(kTextLimit, 'x');
    sim::Reset();
    EXPECT_EQ(RunAfterStart([] {
                  Assign(First, ViewOf(block));
                  Append(First, Literal(""));
                  Append(First, Literal("y"));
              }),
              255);
    EXPECT_EQ(ReportedNumber(), kErrorTextTooLong);
}

TEST(TextMemory, ValuesBeyondTheMemoryAreError14) {
    static const std::string block(kTextLimit, 'x');
    static const std::string rest(kTextMemorySize - kTextLimit, 'z');
    sim::Reset();
    int status = RunAfterStart([] {
        Assign(First, ViewOf(block));
        Assign(Second, ViewOf(rest));  // the memory is full now, to the byte
        Clear(Second);
        Assign(Second, ViewOf(rest));  // the room given back is found again
        Append(Second, Literal("!"));
    });
    EXPECT_EQ(status, 255);
    EXPECT_EQ(ReportedNumber(), kErrorTextMemoryFull);
    EXPECT_EQ(StringOf(Second), rest);
}

// Random assignments, parts and joins over a few values, compared with plain
// strings: whatever the memory moves to make room, every value keeps its bytes.
TEST(TextMemory, KeepsEveryValueThroughCompactionAndRotation) {
    static Text texts[6];
    sim::Reset();
    RunAfterStart([] {
        std::mt19937 random(7);
        std::string models[6];
        for (int step = 0; step < 20000; ++step) {
            size_t target = random() % 6;
            size_t source = random() % 6;
            size_t total = 0;
            for (const std::string& model : models) total += model.size();
            switch (random() % 5) {
                case 0: {
                    size_t length = random() % 3000;
                    if (total - models[target].size() + length > kTextMemorySize) break;
                    std::string bytes(length, static_cast<char>('a' + step % 26));
                    Assign(texts[target], ViewOf(bytes));
                    models[target] = bytes;
                    break;
                }
                case 1:
                    if (total + models[source].size() > kTextMemorySize ||
                        models[target].size() + models[source].size() > kTextLimit) {
                        break;
                    }
                    Append(texts[target], texts[source]);
                    models[target] += models[source];
                    break;
                case 2: {
                    uint16_t first = static_cast<uint16_t>(random() % 50 + 1);
                    uint16_t count = static_cast<uint16_t>(random() % 2000);
                    std::string part =
                        first - 1u < models[source].size() ? models[source].substr(first - 1, count) : "";
                    if (total - models[target].size() + part.size() > kTextMemorySize) break;
                    AssignPart(texts[target], texts[source], first, count);
                    models[target] = part;
                    break;
                }
                case 3:
                    Clear(texts[target]);
                    models[target].clear();
                    break;
                default: {
                    std::string bytes(random() % 700, static_cast<char>('A' + step % 26));
                    if (total + bytes.size() > kTextMemorySize || models[target].size() + bytes.size() > kTextLimit) {
                        break;
                    }
                    Append(texts[target], ViewOf(bytes));
                    models[target] += bytes;
                }
            }
            for (size_t i = 0; i < 6; ++i) ASSERT_EQ(StringOf(texts[i]), models[i]) << "step " << step;
        }
    });
    EXPECT_EQ(ReportedNumber(), 0);
}

struct HoldsCase {
    std::string text;
    std::string sought;
    uint16_t column;
    bool holds;
};

TEST(OccursFrom, CountsOnlyOccurrencesBeginningAtTheColumnAndEndingWithin) {
    const std::string pad23(23, '.');
    const HoldsCase cases[] = {
        {pad23 + "BBS", "BBS", 24, true},             // begins exactly at column 24
        {pad23.substr(1) + "BBS", "BBS", 24, false},  // begins at column 23
        {pad23.substr(1) + "BBSxBBS", "BBS", 24, true},
        {pad23 + "BB", "BBS", 24, false},      // would run past the end
        {pad23 + "bbs", "BBS", 24, false},     // another case
        {std::string(24, '.'), "", 24, true},  // empty: a line of 24 characters
        {pad23, "", 24, false},                // but not of 23
        {"", "", 24, false},
        {std::string(25, ' ') + "RINGING", "RING", 26, true},
        {std::string(22, ' ') + "RING", "RING", 26, false},  // columns 23 to 26
        {std::string(25, ' ') + "NMB", "NMBR", 26, false},
        {std::string(25, ' ') + "NNMBR", "NMBR", 26, true},
    };
    for (const HoldsCase& c : cases) {
        EXPECT_EQ(OccursFrom(ViewOf(c.text), ViewOf(c.sought), c.column), c.holds)
            << "\"" << c.text << "\" / \"" << c.sought << "\" from " << c.column;
    }
}

}  // namespace
