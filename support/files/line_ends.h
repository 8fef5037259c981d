// The bytes that end lines and data in a text line file, and the rules they
// follow, for the reader that gathers lines, the skipper that passes over
// them and the writer:
// - CR ends a line, and an LF right after it goes with it;
// - LF is stored in the line; a CR that comes right after stored LF bytes is
//   stored too, and does not end the line;
// - NUL is dropped from the line;
// - Ctrl-Z ends the data of a file that is no character device.
#pragma once

#include <stdint.h>

constexpr uint8_t kNul = 0;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kEndOfFile = 26;

// The line end written after every line.
constexpr uint8_t kLineEnd[] = {kCarriageReturn, kLineFeed};

// Whether a CR ends a line however the bytes before it are read: unless it
// follows an LF, which makes it part of the line, or a NUL, which a line
// drops and which may stand between it and an LF.
constexpr bool EndsLineForCertain(uint8_t before) {
    return before != kLineFeed && before != kNul;
}
