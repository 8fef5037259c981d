// FLUSH.COM: asks DOS to write out every buffer it holds (int 21h 0Dh) and
// writes to standard output how many critical errors that met; each is
// answered Fail. After a run that ended on a write-protected disk, a count
// above 0 means DOS still held writes for that disk.
#include "tests/dos/helper_dos.h"

extern "C" uint16_t CriticalErrors;
extern "C" char CountCriticalError[];
__asm__(
    ".code16\n"
    "    .text\n"
    "    .globl CountCriticalError, CriticalErrors\n"
    "CountCriticalError:\n"
    "    pushw %ds\n"
    "    movw %cs, %ax\n"
    "    addw $__data_paragraph, %ax\n"
    "    movw %ax, %ds\n"
    "    incw CriticalErrors\n"
    "    popw %ds\n"
    "    movb $3, %al\n"
    "    iretw\n"
    "    .data\n"
    "CriticalErrors: .word 0\n"
    "    .text\n");

extern "C" [[noreturn]] void DosMain() {
    SetVectorToCode(0x24, CountCriticalError);
    Int21(0x0D00);
    char line[] = "0 critical errors\r\n";
    line[0] = static_cast<char>('0' + (CriticalErrors > 9 ? 9 : CriticalErrors));
    Int21(0x4000, 1, sizeof(line) - 1, OffsetOf(line));
    // DOS puts the critical-error vector back from the PSP.
    Int21(0x4C00);
    __builtin_unreachable();
}
