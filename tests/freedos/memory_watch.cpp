// MEMWATCH.COM [KB]: runs \KESTRUM.COM from the current directory, ends with
// its exit status, and after the run's own output writes to standard output
// what memory the run held as it ended (an int 21h handler of this program
// looks when the run asks DOS to end it): the bytes of its memory block (its
// PSP, code, data and stack), then the largest free block before the run and
// at its end, each in bytes.
// With KB it first takes for itself all of the largest free block but about
// KB kilobytes, so that the run meets a DOS with no more memory than that.
#include "tests/dos/helper_dos.h"
#include "tests/freedos/exec_kestrum.h"

extern "C" char WatchDos[];
extern "C" char OriginalDos[];
extern "C" uint8_t Watched;
extern "C" uint16_t RunParagraphs, LargestFreeAtEnd;
// On the run's 4Ch, the first time: its PSP (62h), the size of the memory
// block just below it, and the largest free block (48h with FFFFh
// paragraphs, which fails and tells it). The data segment follows the code;
// DOS's own entry is in the code, where the handler can go on to it with
// every register as the caller left it.
__asm__(
    ".text\n"
    "WatchDos:\n"
    "    cmpb $0x4C, %ah\n"
    "    jne 1f\n"
    "    pushw %ds\n"
    "    pushw %es\n"
    "    pushaw\n"
    "    movw %cs, %ax\n"
    "    addw $__data_paragraph, %ax\n"
    "    movw %ax, %ds\n"
    "    cmpb $0, Watched\n"
    "    jne 2f\n"
    "    movb $1, Watched\n"
    "    movb $0x62, %ah\n"
    "    pushfw\n"
    "    lcallw *%cs:OriginalDos\n"
    "    decw %bx\n"
    "    movw %bx, %es\n"
    "    movw %es:3, %ax\n"
    "    movw %ax, RunParagraphs\n"
    "    movw $0x4800, %ax\n"
    "    movw $0xFFFF, %bx\n"
    "    pushfw\n"
    "    lcallw *%cs:OriginalDos\n"
    "    movw %bx, LargestFreeAtEnd\n"
    "2:  popaw\n"
    "    popw %es\n"
    "    popw %ds\n"
    "1:  ljmpw *%cs:OriginalDos\n"
    "OriginalDos: .word 0, 0\n"
    ".data\n"
    "Watched: .byte 0\n"
    "    .balign 2\n"
    "RunParagraphs: .word 0\n"
    "LargestFreeAtEnd: .word 0\n"
    ".text\n");

namespace {

// The paragraphs of the largest free block: 48h asked for all of memory.
uint16_t LargestFree() {
    uint16_t ax = 0x4800;
    uint16_t bx = 0xFFFF;
    __asm__ volatile("int $0x21" : "+a"(ax), "+b"(bx) : : "memory", "cc");
    return bx;
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    char word[8];
    TailWord(0, word);
    uint16_t kilobytes = 0;
    for (const char* at = word; *at >= '0' && *at <= '9'; ++at) {
        kilobytes = static_cast<uint16_t>(kilobytes * 10 + (*at - '0'));
    }
    if (kilobytes != 0) {
        uint16_t largest = LargestFree();
        uint16_t left = static_cast<uint16_t>(kilobytes * 64);
        if (largest > left) Int21(0x4800, static_cast<uint16_t>(largest - left));
    }
    uint16_t before = LargestFree();

    DosVector dos = GetVector(0x21);
    PokeWord(CodeSegment(), OffsetOf(OriginalDos), dos.offset);
    PokeWord(CodeSegment(), static_cast<uint16_t>(OffsetOf(OriginalDos) + 2), dos.segment);
    SetVectorToCode(0x21, WatchDos);
    bool ran = ExecKestrum();
    SetVector(0x21, dos);
    uint8_t status = ran ? static_cast<uint8_t>(Int21(0x4D00).ax & 0xFF) : 251;

    char line[40];
    char* end = line + sizeof(line);
    *--end = '\n';
    *--end = '\r';
    end = Decimal(LargestFreeAtEnd * 16u, end);
    *--end = ' ';
    end = Decimal(before * 16u, end);
    *--end = ' ';
    char* start = Decimal(RunParagraphs * 16u, end);
    Int21(0x4000, 1, static_cast<uint16_t>(line + sizeof(line) - start), OffsetOf(start));
    Int21(static_cast<uint16_t>(0x4C00 | status));
    __builtin_unreachable();
}
