// What passing over the lines of a file keeps between one call and the next:
// the skipper's own state, in each open-file record.
#pragma once

#include <stdint.h>

struct LinePassing {
    // Tried once, before anything is read ahead: a pipe looks like a file,
    // but its position cannot be moved.
    enum class Trial : uint8_t { Untried, Possible, Impossible } trial;
    // What comes next: move on to `skipTo` once the reader is before it,
    // and leave the lines before `plainUntil` to the reader.
    uint32_t skipTo;
    uint32_t plainUntil;
};
