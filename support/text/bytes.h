// Byte-span helpers. They lower to the compiler's memory builtins, which the
// host's C library or the DOS start-up code supplies; memrchr, which has no
// builtin, comes from the same places; the runs of a byte are in
// byte_runs.h.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "support/text/byte_runs.h"

inline void CopyBytes(uint8_t* to, const uint8_t* from, size_t count) {
    if (count != 0) __builtin_memcpy(to, from, count);
}

inline void MoveBytes(uint8_t* to, const uint8_t* from, size_t count) {
    if (count != 0) __builtin_memmove(to, from, count);
}

inline bool SameBytes(const uint8_t* a, const uint8_t* b, size_t count) {
    return count == 0 || __builtin_memcmp(a, b, count) == 0;
}

// The first `byte` in [from, from + count), or nullptr.
inline const uint8_t* FindByte(const uint8_t* from, uint8_t byte, size_t count) {
    if (count == 0) return nullptr;
    return static_cast<const uint8_t*>(__builtin_memchr(from, byte, count));
}

extern "C" void* memrchr(const void* from, int byte, size_t count);

// The last `byte` in [from, from + count), or nullptr.
inline const uint8_t* FindLastByte(const uint8_t* from, uint8_t byte, size_t count) {
    if (count == 0) return nullptr;
    return static_cast<const uint8_t*>(memrchr(from, byte, count));
}
