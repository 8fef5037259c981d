// What HOLD.COM and MEMWATCH.COM share: \KESTRUM.COM from the current
// directory, run through DOS's EXEC with an empty command tail and this
// program's environment.
#pragma once

#include "tests/dos/helper_dos.h"

// True when DOS ran the program; its status is then in 4Dh's answer.
inline bool ExecKestrum() {
    static const char kProgram[] = "\\KESTRUM.COM";
    // An empty command tail: its length, then CR.
    static const char kTail[] = "\0\r";
    // The EXEC parameter block: environment (0: the parent's), command tail, two FCBs.
    struct ExecBlock {
        uint16_t environment;
        uint16_t tailOffset, tailSegment;
        uint16_t fcb1Offset, fcb1Segment;
        uint16_t fcb2Offset, fcb2Segment;
    } __attribute__((packed));
    uint16_t psp = CodeSegment();
    ExecBlock block = {0, OffsetOf(kTail), DataSegment(), 0x5C, psp, 0x6C, psp};
    uint16_t ax = 0x4B00;
    bool carry;
    __asm__ volatile("pushw %%es\n\tpushw %%ds\n\tpopw %%es\n\tpushl %%ebp\n\tint $0x21\n\tpopl %%ebp\n\tpopw %%es"
                     : "+a"(ax), "=@ccc"(carry)
                     : "b"(OffsetOf(&block)), "d"(OffsetOf(kProgram))
                     : "memory", "cx", "si", "di");
    return !carry;
}
