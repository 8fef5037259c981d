// The runs of a byte (byte_runs.h) on a host: 128 bytes at a time in the
// compiler's vectors (SSE2 on x86-64, NEON on ARM), then eight-byte words,
// then bytes, so that crossing a run of NULs costs little beside reading it.
// Each call adds what each loop examined to HostByteRunWork.
#include "platform/posix/host_bytes.h"

#include <stddef.h>

ByteRunWork HostByteRunWork;

namespace {

using Lanes = uint64_t __attribute__((vector_size(16)));
constexpr size_t kStride = kHostByteRunStride;
constexpr size_t kWord = kHostByteRunWord;
static_assert(kStride == 8 * sizeof(Lanes) && kWord == sizeof(uint64_t));

Lanes LanesAt(const uint8_t* at) {
    Lanes lanes;
    __builtin_memcpy(&lanes, at, sizeof(lanes));
    return lanes;
}

uint64_t WordAt(const uint8_t* at) {
    uint64_t word;
    __builtin_memcpy(&word, at, sizeof(word));
    return word;
}

// Whether the kStride bytes at `at` are all the byte that `pattern` repeats.
[[gnu::always_inline]] inline bool StrideIs(const uint8_t* at, Lanes pattern) {
    Lanes low = (LanesAt(at) ^ pattern) | (LanesAt(at + 16) ^ pattern) | (LanesAt(at + 32) ^ pattern) |
                (LanesAt(at + 48) ^ pattern);
    Lanes high = (LanesAt(at + 64) ^ pattern) | (LanesAt(at + 80) ^ pattern) | (LanesAt(at + 96) ^ pattern) |
                 (LanesAt(at + 112) ^ pattern);
    Lanes differ = low | high;
    return (differ[0] | differ[1]) == 0;
}

uint64_t Repeated(uint8_t byte) {
    return 0x0101010101010101u * byte;
}

// The `width` bytes next to the `run` bytes at the start of [bytes, bytes +
// count), or at its end (`trailing`).
const uint8_t* Beyond(const uint8_t* bytes, size_t count, size_t run, size_t width, bool trailing) {
    return trailing ? bytes + count - run - width : bytes + run;
}

// The run of `sought` at the start of [bytes, bytes + count), or at its end.
// Each loop's bytes are counted as examined, the test that ends it included.
[[gnu::always_inline]] inline size_t RunOf(const uint8_t* bytes, uint8_t sought, size_t count, bool trailing) {
    uint64_t word = Repeated(sought);
    Lanes pattern = {word, word};
    size_t run = 0;
    while (count - run >= kStride && StrideIs(Beyond(bytes, count, run, kStride, trailing), pattern)) run += kStride;
    HostByteRunWork.byStrides += run + (count - run >= kStride ? kStride : 0);
    size_t wordsFrom = run;
    while (count - run >= kWord && WordAt(Beyond(bytes, count, run, kWord, trailing)) == word) run += kWord;
    HostByteRunWork.byWords += run - wordsFrom + (count - run >= kWord ? kWord : 0);
    size_t bytesFrom = run;
    while (run < count && *Beyond(bytes, count, run, 1, trailing) == sought) ++run;
    HostByteRunWork.byBytes += run - bytesFrom + (run < count ? 1 : 0);
    return run;
}

}  // namespace

extern "C" size_t LeadingByteRun(const void* from, int byte, size_t count) {
    return RunOf(static_cast<const uint8_t*>(from), static_cast<uint8_t>(byte), count, false);
}

extern "C" size_t TrailingByteRun(const void* from, int byte, size_t count) {
    return RunOf(static_cast<const uint8_t*>(from), static_cast<uint8_t>(byte), count, true);
}
