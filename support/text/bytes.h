// Byte-span helpers. They lower to the compiler's memory builtins, which the
// host's C library or the DOS start-up code supplies; memrchr, which has no
// builtin, comes from the same places, and the two byte-run counts from the
// platform's own code (its string instructions on DOS, whole words on a
// host), as no C library has them.
#pragma once

#include <stddef.h>
#include <stdint.h>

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

extern "C" size_t LeadingByteRun(const void* from, int byte, size_t count);
extern "C" size_t TrailingByteRun(const void* from, int byte, size_t count);

// How many bytes [from, from + count) begins with that are `byte`.
inline size_t RunOfByteAt(const uint8_t* from, uint8_t byte, size_t count) {
    return count == 0 ? 0 : LeadingByteRun(from, byte, count);
}

// How many bytes [from, from + count) ends with that are `byte`.
inline size_t RunOfByteBefore(const uint8_t* from, uint8_t byte, size_t count) {
    return count == 0 ? 0 : TrailingByteRun(from, byte, count);
}
