// SIGN.COM X: writes the character X to QEMU's debug console (port E9h), so
// that the host sees how far a boot has come while it runs: the machine is
// ready, a case has begun. Without the device, the port write does nothing.
#include <stdint.h>

// The command tail, as the start-up code copies it: its length, its
// characters, then a CR.
extern "C" uint8_t ProgramCommandTail[128];

extern "C" [[noreturn]] void DosMain() {
    uint8_t sign = '.';
    for (uint8_t i = 1; i <= ProgramCommandTail[0] && i < 127; ++i) {
        if (ProgramCommandTail[i] != ' ') {
            sign = ProgramCommandTail[i];
            break;
        }
    }
    __asm__ volatile("outb %0, %1" : : "a"(sign), "Nd"(uint16_t{0xE9}));
    __asm__ volatile("int $0x21" : : "a"(uint16_t{0x4C00}));
    __builtin_unreachable();
}
