// The int 21h gate of interrupts.S.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"

struct DosRegisters {
    uint32_t eax;
    uint32_t ebx;
    uint32_t ecx;
    uint32_t edx;
    uint32_t esi;
    uint32_t edi;
    uint16_t flags;
};

extern "C" int DosCall(DosRegisters* registers);
extern "C" uint32_t DosCallShort(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx);

// int 21h with these registers: the service's reply, or the critical error
// that abandoned it. The short form, for the services that take AX to DX and
// answer in AX alone, moves nothing else between the program and DOS.
DosReply CallDos(DosRegisters& registers);
DosReply CallDos(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);

// What the run's critical-error handler noted of the error that abandoned a
// call (interrupts.S).
extern "C" uint16_t CriticalErrorCode;
extern "C" uint8_t CriticalErrorOnCharacterDevice;
inline CriticalErrorReport CriticalErrorStruck() {
    return {static_cast<uint8_t>(CriticalErrorCode & 0xFF), CriticalErrorOnCharacterDevice != 0};
}

// What the short gate's answer says. Written field by field, it takes no
// branch but for an abandoned call.
[[gnu::always_inline]] inline DosReply ShortReply(uint32_t answer) {
    DosReply reply{};
    reply.value = static_cast<uint16_t>(answer);
    reply.failed = (answer >> 16) == 1;
    reply.abandoned = answer == 0xFFFFFFFFu;
    if (reply.abandoned) reply.critical = CriticalErrorStruck();
    return reply;
}

// The offset of a pointer: of data into the data segment (DS = ES = SS), of
// code into the code segment (kestrum.ld).
inline uint16_t OffsetOf(const void* pointer) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(pointer));
}

// The code segment, which is also the PSP's.
inline uint16_t CodeSegment() {
    uint16_t segment;
    __asm__("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// int 21h 35h: ES:BX is the handler, ES kept for the program.
inline DosVector GetVector(uint8_t interrupt) {
    uint16_t segment;
    uint16_t offset;
    __asm__ volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %0\n\tpopw %%es"
                     : "=r"(segment), "=b"(offset)
                     : "a"(static_cast<uint16_t>(0x3500 | interrupt))
                     : "memory", "cc");
    return {segment, offset};
}

// int 21h 25h. DS:DX is the handler, so DS is switched for the call alone.
inline void SetVector(uint8_t interrupt, DosVector handler) {
    __asm__ volatile(
        "pushw %%ds\n\t"
        "movw %%cx, %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        :
        : "a"(static_cast<uint16_t>(0x2500 | interrupt)), "c"(handler.segment), "d"(handler.offset)
        : "memory", "cc");
}

// Far memory, reached through FS so that DS and ES stay at the program.
inline uint8_t PeekByte(uint16_t segment, uint16_t offset) {
    uint8_t value;
    __asm__ volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0" : "=q"(value) : "r"(segment), "r"(uint32_t{offset}));
    return value;
}

inline uint16_t PeekWord(uint16_t segment, uint16_t offset) {
    uint16_t value;
    __asm__ volatile("movw %w1, %%fs\n\tmovw %%fs:(%k2), %0" : "=r"(value) : "r"(segment), "r"(uint32_t{offset}));
    return value;
}

inline void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    __asm__ volatile("movw %w0, %%fs\n\tmovw %w1, %%fs:(%k2)"
                     :
                     : "r"(segment), "r"(value), "r"(uint32_t{offset})
                     : "memory");
}
