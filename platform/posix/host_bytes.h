// The host's runs of a byte (support/text/byte_runs.h) and the work they do,
// which the tests bound: three loops, each as wide as the bytes left allow,
// so that a run is crossed by the widest and the narrower two examine only
// where it ends.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "support/text/byte_runs.h"

// The widths of the two wide loops: vectors of eight 16-byte lanes, then
// eight-byte words. Each call's word loop examines at most a stride's bytes,
// and its byte loop at most a word's.
constexpr size_t kHostByteRunStride = 128;
constexpr size_t kHostByteRunWord = 8;

// The bytes each loop has examined since the program started, the one whose
// mismatch ended it included.
struct ByteRunWork {
    uint64_t byStrides;
    uint64_t byWords;
    uint64_t byBytes;
};
extern ByteRunWork HostByteRunWork;
