// What the small helper programs the DOS tests and benchmarks run need
// beside the program's own calls: int 21h without the gate (they bring no
// critical-error handler), their command words split as the program splits
// its own, and the decimal form of a number.
#pragma once

#include <stdint.h>

#include "platform/dos/dos_call.h"
#include "support/dos/os.h"
#include "support/text/shown.h"

inline uint16_t DataSegment() {
    uint16_t segment;
    __asm__("movw %%ds, %0" : "=r"(segment));
    return segment;
}

// A handler in the helper's own code.
inline void SetVectorToCode(uint8_t interrupt, const char* entry) {
    SetVector(interrupt, {CodeSegment(), OffsetOf(entry)});
}

// int 21h without the gate: AX as DOS leaves it, and the carry flag.
struct BareReply {
    uint16_t ax;
    bool failed;
};

inline BareReply Int21(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    bool carry;
    __asm__ volatile("int $0x21" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "=@ccc"(carry) : : "memory", "si", "di");
    return {ax, carry};
}

// Word `index` of the command tail, zero-terminated in `word` (cut to fit):
// empty when there is none.
template <uint8_t N>
void TailWord(uint8_t index, char (&word)[N]) {
    TextView found{nullptr, 0};
    uint8_t length = 0;
    if (OsCommandWord(index, found)) {
        length = found.length < N ? static_cast<uint8_t>(found.length) : static_cast<uint8_t>(N - 1);
        for (uint8_t i = 0; i < length; ++i) word[i] = static_cast<char>(found.bytes[i]);
    }
    word[length] = 0;
}

// The decimal digits of `value` written so that they end just before `end`;
// their start.
inline char* Decimal(uint32_t value, char* end) {
    uint8_t digits[10];
    uint8_t start = DecimalDigits(value, digits);
    for (uint8_t i = sizeof(digits); i != start;) *--end = static_cast<char>(digits[--i]);
    return end;
}
