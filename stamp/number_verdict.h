// Whether the batch line gets a number, or why not: what the log's deciding
// line gave, then what the number rule makes of a number.
#pragma once

#include <stdint.h>

enum class NumberVerdict : uint8_t {
    Number,
    NoReport,          // no line holds either keyword
    RingLast,          // a ring report decides
    EmptyReport,       // the number report holds no word
    TooLong,           // its word is longer than kNumberWidth
    ForeignCharacter,  // refused by the number rule, as are the two below
    OptionOrPath,
    DeviceName,
};
