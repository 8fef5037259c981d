// The runs of a byte (byte_runs.h) on a host: eight bytes to a word, four words
// at a time, so that a run of a megabyte costs a few hundred microseconds.
#include <stddef.h>
#include <stdint.h>

namespace {

constexpr size_t kStride = 4 * sizeof(uint64_t);

uint64_t WordAt(const uint8_t* at) {
    uint64_t word;
    __builtin_memcpy(&word, at, sizeof(word));
    return word;
}

// Whether the kStride bytes at `at` are all the byte that `pattern` repeats.
bool StrideIs(const uint8_t* at, uint64_t pattern) {
    return ((WordAt(at) ^ pattern) | (WordAt(at + 8) ^ pattern) | (WordAt(at + 16) ^ pattern) |
            (WordAt(at + 24) ^ pattern)) == 0;
}

uint64_t Repeated(int byte) {
    return 0x0101010101010101u * static_cast<uint8_t>(byte);
}

}  // namespace

extern "C" size_t LeadingByteRun(const void* from, int byte, size_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(from);
    uint64_t pattern = Repeated(byte);
    size_t run = 0;
    while (count - run >= kStride && StrideIs(bytes + run, pattern)) run += kStride;
    while (run < count && bytes[run] == static_cast<uint8_t>(byte)) ++run;
    return run;
}

extern "C" size_t TrailingByteRun(const void* from, int byte, size_t count) {
    const uint8_t* bytes = static_cast<const uint8_t*>(from);
    uint64_t pattern = Repeated(byte);
    size_t run = 0;
    while (count - run >= kStride && StrideIs(bytes + count - run - kStride, pattern)) run += kStride;
    while (run < count && bytes[count - run - 1] == static_cast<uint8_t>(byte)) ++run;
    return run;
}
