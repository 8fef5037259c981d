// How the program writes a number and a byte that it did not make itself:
// the one form for the console's output and the error report alike.
#pragma once

#include <stdint.h>

// The decimal digits of `value`, tens first, at the end of `digits`: where
// they begin.
inline uint8_t DecimalDigits(uint32_t value, uint8_t (&digits)[10]) {
    uint8_t start = sizeof(digits);
    do {
        digits[--start] = static_cast<uint8_t>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return start;
}

// A byte as it is shown: printable ASCII as itself, any other byte as <XX>,
// its code in hexadecimal, so that nothing a caller or a file sent reaches
// the terminal as a control sequence. How many bytes `shown` holds.
inline uint8_t ShownByte(uint8_t byte, uint8_t (&shown)[4]) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    if (byte >= ' ' && byte < 0x7F) {
        shown[0] = byte;
        return 1;
    }
    shown[0] = '<';
    shown[1] = static_cast<uint8_t>(kHexDigits[byte >> 4]);
    shown[2] = static_cast<uint8_t>(kHexDigits[byte & 0xF]);
    shown[3] = '>';
    return 4;
}
