// HOLD.COM MODE NAME: opens the file NAME with DOS sharing MODE (R: deny
// read/write, W: deny write) and keeps it open while it runs \KESTRUM.COM
// from the current directory, then closes it and ends with the program's
// exit status. Under SHARE this is another program holding the file.
#include "platform/dos/dos_call.h"

namespace {

char Name[128];
const char kProgram[] = "\\KESTRUM.COM";
// An empty command tail: its length, then CR.
const char kTail[] = "\0\r";

// The EXEC parameter block: environment (0: the parent's), command tail, two FCBs.
struct ExecBlock {
    uint16_t environment;
    uint16_t tailOffset, tailSegment;
    uint16_t fcb1Offset, fcb1Segment;
    uint16_t fcb2Offset, fcb2Segment;
} __attribute__((packed));
ExecBlock Block;

[[noreturn]] void End(uint8_t status) {
    Int21(static_cast<uint16_t>(0x4C00 | status));
    __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    uint16_t psp = CodeSegment();
    uint8_t tailLength = PeekByte(psp, 0x80);
    uint8_t mode = 0;
    uint8_t length = 0;
    for (uint8_t i = 1; i <= tailLength; ++i) {
        uint8_t c = PeekByte(psp, static_cast<uint16_t>(0x80 + i));
        if (c == ' ') continue;
        if (mode == 0) {
            mode = (c | 0x20) == 'r' ? 0x10 : 0x20;  // deny read/write, deny write
        } else if (length + 1u < sizeof(Name)) {
            Name[length++] = static_cast<char>(c);
        }
    }
    BareReply opened = Int21(static_cast<uint16_t>(0x3D00 | mode), 0, 0, OffsetOf(Name));
    if (opened.failed) End(250);
    Block = {0, OffsetOf(kTail), psp, 0x5C, psp, 0x6C, psp};
    uint16_t ax = 0x4B00;
    bool carry;
    __asm__ volatile("pushw %%es\n\tpushw %%ds\n\tpopw %%es\n\tpushl %%ebp\n\tint $0x21\n\tpopl %%ebp\n\tpopw %%es"
                     : "+a"(ax), "=@ccc"(carry)
                     : "b"(OffsetOf(&Block)), "d"(OffsetOf(kProgram))
                     : "memory", "cx", "si", "di");
    if (carry) End(251);
    uint8_t status = static_cast<uint8_t>(Int21(0x4D00).ax & 0xFF);
    Int21(0x3E00, opened.ax);
    End(status);
}
