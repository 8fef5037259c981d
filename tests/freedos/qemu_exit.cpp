// QEXIT.COM: ends the QEMU session it runs in, by writing to the
// isa-debug-exit device at port F4h; QEMU then exits with status 33.
#include <stdint.h>

extern "C" [[noreturn]] void DosMain() {
    __asm__ volatile("outb %0, %1" : : "a"(uint8_t{16}), "Nd"(uint16_t{0xF4}));
    // Without the device, the port write does nothing: end as a program.
    __asm__ volatile("int $0x21" : : "a"(uint16_t{0x4C00}));
    __builtin_unreachable();
}
