// The bytes that end lines and data in a text line file, and the rules they
// follow, for the reader that gathers lines, the skipper that passes over
// them and the writer:
// - CR LF, a CR alone and an LF alone each end a line;
// - a dropped byte counts for nothing, before line ends are looked at (so CR
//   NUL LF is one line end): NUL in every file, and Ctrl-Z in a file read to
//   its real end (the log);
// - in any other file that is no character device, Ctrl-Z ends the data.
#pragma once

#include <stdint.h>

constexpr uint8_t kNul = 0;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kEndOfFile = 26;

// The line end written after every line.
constexpr uint8_t kLineEnd[] = {kCarriageReturn, kLineFeed};

constexpr bool EndsLine(uint8_t c) {
    return c == kCarriageReturn || c == kLineFeed;
}

// Whether `byte`, the next byte that counts after `previous`, is the LF of a
// CR LF pair: it goes with the CR as one line end, where any other CR or LF
// is a line end of its own.
constexpr bool CompletesCrLf(uint8_t previous, uint8_t byte) {
    return previous == kCarriageReturn && byte == kLineFeed;
}

// A dropped byte of a file whose Ctrl-Z is dropped too, as the log's is.
constexpr bool DroppedInLog(uint8_t c) {
    return c == kNul || c == kEndOfFile;
}
