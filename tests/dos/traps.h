// TRAPTEST.COM: an overflow trap (INTO with the overflow flag set) struck in
// code the build counts as the program's own, and in code it counts as
// support. The program's own steps never execute INTO; these two do.
#pragma once

[[noreturn]] void OverflowInOwnCode();
[[noreturn]] void OverflowInSupport();

// INTO after an addition that overflows; the trap never comes back.
#define STRIKE_OVERFLOW_TRAP() __asm__ volatile("movb $0x7F, %%al\n\taddb $1, %%al\n\tinto" : : : "al", "cc")
