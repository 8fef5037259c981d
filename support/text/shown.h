// How the program writes a number and a byte that it did not make itself:
// the one form for the console's output and the error report alike.
#pragma once

#include <stdint.h>

// The decimal digits of `value`, tens first, at the end of `digits`: where
// they begin.
uint8_t DecimalDigits(uint32_t value, uint8_t (&digits)[10]);

// A byte as it is shown: printable ASCII as itself, any other byte as <XX>,
// its code in hexadecimal, so that nothing a caller or a file sent reaches
// the terminal as a control sequence. How many bytes `shown` holds.
uint8_t ShownByte(uint8_t byte, uint8_t (&shown)[4]);
