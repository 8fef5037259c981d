// SIGN.COM X: writes the character X to QEMU's debug console (port E9h), so
// that the host sees how far a boot has come while it runs: the machine is
// ready, a case has begun. Without the device, the port write does nothing.
#include "tests/dos/helper_dos.h"

extern "C" [[noreturn]] void DosMain() {
    char word[2];
    TailWord(0, word);
    uint8_t sign = word[0] != 0 ? static_cast<uint8_t>(word[0]) : '.';
    __asm__ volatile("outb %0, %1" : : "a"(sign), "Nd"(uint16_t{0xE9}));
    __asm__ volatile("int $0x21" : : "a"(uint16_t{0x4C00}));
    __builtin_unreachable();
}
