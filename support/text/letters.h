// Letters as DOS compares them in names and switches: a to z are the lower
// case of A to Z, and every other byte is a case of its own.
#pragma once

#include <stdint.h>

inline uint8_t UpperCase(uint8_t c) {
    return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c;
}
