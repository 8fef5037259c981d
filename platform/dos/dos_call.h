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

inline uint16_t DataSegment() {
    uint16_t segment;
    __asm__("movw %%ds, %0" : "=r"(segment));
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

// A handler in the program's own code, for the helper programs.
inline void SetVectorToCode(uint8_t interrupt, const char* entry) {
    SetVector(interrupt, {CodeSegment(), OffsetOf(entry)});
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

// int 21h without the gate, for the small helper programs that bring no
// critical-error handler: AX as DOS leaves it, and the carry flag.
struct BareReply {
    uint16_t ax;
    bool failed;
};

inline BareReply Int21(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    bool carry;
    __asm__ volatile("int $0x21" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), "=@ccc"(carry) : : "memory", "si", "di");
    return {ax, carry};
}

// The program's command tail (in the PSP: its length at 80h, its characters
// after it) without its spaces, zero-terminated in `words`.
inline void CommandTail(char* words, uint8_t size) {
    uint16_t psp = CodeSegment();
    uint8_t tailLength = PeekByte(psp, 0x80);
    uint8_t length = 0;
    for (uint8_t i = 1; i <= tailLength && length + 1u < size; ++i) {
        uint8_t c = PeekByte(psp, static_cast<uint16_t>(0x80 + i));
        if (c != ' ') words[length++] = static_cast<char>(c);
    }
    words[length] = 0;
}

// For the helper programs' output: the decimal digits of `value`, written so
// that they end just before `end`; their start.
inline char* Decimal(uint32_t value, char* end) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}
