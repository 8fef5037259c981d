// CLOCK.COM: appends the time to standard output as two numbers, the BIOS
// tick count (0040:006C) and the counter of PIT channel 0, for bench/dos to
// time the program between two of its runs. "CLOCK P" first puts channel 0
// into mode 2 with the BIOS's divisor of 65536: the tick rate stays 18.2 Hz,
// and the counter then falls steadily from 65536 to 1 through each tick, one
// step every 0.84 microseconds.
#include "tests/dos/helper_dos.h"

namespace {

void Output(uint8_t port, uint8_t value) {
    __asm__ volatile("outb %0, %1" : : "a"(value), "Nd"(uint16_t{port}));
}

uint8_t Input(uint8_t port) {
    uint8_t value;
    __asm__ volatile("inb %1, %0" : "=a"(value) : "Nd"(uint16_t{port}));
    return value;
}

uint32_t Ticks() {
    return PeekWord(0x40, 0x6C) | static_cast<uint32_t>(PeekWord(0x40, 0x6E)) << 16;
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    // The command tail, in the PSP: its length at 80h, then its characters.
    uint16_t psp = CodeSegment();
    uint8_t tailLength = PeekByte(psp, 0x80);
    for (uint8_t i = 1; i <= tailLength; ++i) {
        if ((PeekByte(psp, static_cast<uint16_t>(0x80 + i)) | 0x20) == 'p') {
            Output(0x43, 0x34);  // channel 0, low then high byte, mode 2
            Output(0x40, 0);
            Output(0x40, 0);
        }
    }
    uint32_t ticks;
    uint32_t counter;
    // A tick between the two reads of the count would pair the counter with
    // the wrong tick: read again.
    do {
        ticks = Ticks();
        Output(0x43, 0x00);  // latch channel 0
        counter = Input(0x40);
        counter |= static_cast<uint32_t>(Input(0x40)) << 8;
    } while (Ticks() != ticks);
    if (counter == 0) counter = 65536;

    char line[32];
    char* end = line + sizeof(line);
    *--end = '\n';
    *--end = '\r';
    end = Decimal(counter, end);
    *--end = ' ';
    char* start = Decimal(ticks, end);
    uint16_t count = static_cast<uint16_t>(line + sizeof(line) - start);
    Int21(0x4000, 1, count, OffsetOf(start));
    Int21(0x4C00);
    __builtin_unreachable();
}
