// What passing over the lines of a file keeps between one call and the next:
// the skipper's own state, in each open-file record.
#pragma once

#include <stdint.h>

// A run of dropped bytes the forward pass crossed: [start, end).
struct DroppedRun {
    uint32_t start;
    uint32_t end;
};

struct LinePassing {
    // Tried once, before anything is read ahead: a pipe looks like a file,
    // but its position cannot be moved.
    enum class Trial : uint8_t { Untried, Possible, Impossible } trial;
    // What comes next: move on to `skipTo` once the reader is before it,
    // and leave the lines before `plainUntil` to the reader.
    uint32_t skipTo;
    uint32_t plainUntil;
    // The latest long runs of dropped bytes the forward pass crossed, in the
    // order of the file: a search back passes them unread, and the reader is
    // moved past them, so that a run of NULs is read once.
    static constexpr uint8_t kRunsKept = 4;
    DroppedRun runs[kRunsKept];
    uint8_t runCount;
};
