// The runs of a byte: from the platform's own code (its string instructions
// on DOS, whole words on a host), as no C library has them. Apart from
// bytes.h, whose memrchr a host's C library declares its own way, so that
// the tests can check these beside it.
#pragma once

#include <stddef.h>
#include <stdint.h>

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
