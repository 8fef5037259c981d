// The runs of a byte (support/text/byte_runs.h) against a count made byte by
// byte: for every alignment of the span, every length up to `longest` (a few
// words past two of the fast loop's strides) and every run length, with the
// byte also standing just outside the span, and beyond the byte that ends the
// run either by turns with another or all the way to the span's far end, so
// that a count that reads past either end, takes the wrong side of a word or
// counts from the wrong end answers differently. Freestanding, for the
// host's unit test and for RUNTEST.COM, which checks the DOS build's
// string-instruction form.
#pragma once

#include <stdint.h>

#include "support/text/byte_runs.h"

// What stands in the span past the byte that ends the run.
enum class RunBeyond : uint8_t { ByTurns, Byte };

struct ByteRunMismatch {
    bool found;
    bool trailing;  // the run that ends the span, rather than the one that begins it
    RunBeyond beyond;
    uint8_t byte;
    uint8_t offset;  // of the span in the area
    uint16_t count;
    uint16_t run;  // the right answer
    uint16_t answered;
};

namespace byte_runs_check {

constexpr uint8_t kAlignments = 8;
constexpr uint16_t kMostLongest = 300;
// A NUL and a Ctrl-Z, the bytes the log drops, and one with its top bit set;
// the byte that ends a run differs from it in one bit alone.
constexpr uint8_t kBytes[] = {0x00, 0x1A, 0xFF};
constexpr RunBeyond kBeyond[] = {RunBeyond::ByTurns, RunBeyond::Byte};

// The span [offset, offset + count) of `area`, with `run` bytes of `byte` at
// its start (or its end, `trailing`), then a byte one bit off, then what
// `beyond` says; `byte` all around the span.
inline void LayOut(uint8_t* area, uint16_t areaSize, bool trailing, RunBeyond beyond, uint8_t byte, uint8_t offset,
                   uint16_t count, uint16_t run) {
    uint8_t other = static_cast<uint8_t>(byte ^ 0x01);
    for (uint16_t i = 0; i < areaSize; ++i) area[i] = byte;
    for (uint16_t i = 0; i < count; ++i) {
        // The distance from the run's side of the span.
        uint16_t from = trailing ? static_cast<uint16_t>(count - 1 - i) : i;
        bool byTurns = beyond == RunBeyond::ByTurns;
        uint8_t value = from < run ? byte : from == run ? other : (!byTurns || from % 2 != 0 ? byte : other);
        area[offset + i] = value;
    }
}

}  // namespace byte_runs_check

// The first case whose answer differs from the count made byte by byte, over
// spans of up to `longest` bytes (at most kMostLongest).
inline ByteRunMismatch CheckByteRuns(uint16_t longest) {
    using namespace byte_runs_check;
    static uint8_t area[kAlignments + kMostLongest + kAlignments];
    if (longest > kMostLongest) longest = kMostLongest;
    auto areaSize = static_cast<uint16_t>(kAlignments + longest + kAlignments);
    for (uint8_t side = 0; side < 2; ++side) {
        bool trailing = side == 1;
        for (RunBeyond beyond : kBeyond) {
            for (uint8_t byte : kBytes) {
                for (uint8_t offset = 0; offset < kAlignments; ++offset) {
                    for (uint16_t count = 0; count <= longest; ++count) {
                        for (uint16_t run = 0; run <= count; ++run) {
                            LayOut(area, areaSize, trailing, beyond, byte, offset, count, run);
                            const uint8_t* from = area + offset;
                            size_t answer =
                                trailing ? RunOfByteBefore(from, byte, count) : RunOfByteAt(from, byte, count);
                            if (answer != run) {
                                return {true,   trailing, beyond, byte,
                                        offset, count,    run,    static_cast<uint16_t>(answer)};
                            }
                        }
                    }
                }
            }
        }
    }
    return {};
}
