// Bytes to read, wherever they lie: a literal, a buffer, a word of the
// command line the platform holds, or a text value's bytes for the moment.
#pragma once

#include <stdint.h>

struct TextView {
    const uint8_t* bytes;
    uint16_t length;
};
