// How the program writes a number and a byte it did not make itself (shown.h).
#include "support/text/shown.h"

uint8_t DecimalDigits(uint32_t value, uint8_t (&digits)[10]) {
    uint8_t start = sizeof(digits);
    do {
        digits[--start] = static_cast<uint8_t>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return start;
}

uint8_t ShownByte(uint8_t byte, uint8_t (&shown)[4]) {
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
