// HOLD.COM MODE [NAME]: runs \KESTRUM.COM from the current directory and
// ends with its exit status.
//   R NAME, W NAME: meanwhile holds the file NAME open to read with DOS
//   sharing mode deny read/write or deny write. Under SHARE, another program
//   holding it.
//   C NAME, D NAME, N NAME, A NAME: the same, open to read and write, as a
//   front end holds its log while it writes: in compatibility mode, deny
//   write, deny none, deny all.
//   B: meanwhile DOS checks for Ctrl-C at every call (break checking on), and
//   keys pressed from outside may come: it writes "S" to QEMU's debug port
//   (E9h) when it starts, and after the run it takes every key that comes
//   until none has come for 1.5 s, before its next DOS call, so that no
//   Ctrl-C is left for the shell or for that call.
//   A run that Ctrl-C ended ends this program with 252.
#include "tests/dos/helper_dos.h"
#include "tests/freedos/exec_kestrum.h"

namespace {

char Name[128];

void Output(uint16_t port, uint8_t value) {
    __asm__ volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

uint16_t Ticks() {
    return PeekWord(0x40, 0x6C);
}

// The break handler the program inherits: while it runs, Ctrl-C ends it as
// DOS's own would (RETF with the carry set: DOS ends the running program);
// before and after, Ctrl-C is ignored, so that this program is never ended.
// It finds ChildRunning in the data segment, which follows the code.
extern "C" char BreakHandler[];
extern "C" uint8_t ChildRunning;
__asm__(
    ".text\n"
    "BreakHandler:\n"
    "    pushw %ds\n"
    "    pushw %ax\n"
    "    movw %cs, %ax\n"
    "    addw $__data_paragraph, %ax\n"
    "    movw %ax, %ds\n"
    "    cmpb $0, ChildRunning\n"
    "    popw %ax\n"
    "    popw %ds\n"
    "    je 1f\n"
    "    stc\n"
    "    lret\n"
    "1:  iretw\n"
    ".data\n"
    "ChildRunning: .byte 0\n"
    ".text\n");

// Takes the keys that come, until none has come for 27 ticks (1.5 s).
void DrainKeys() {
    uint16_t quietSince = Ticks();
    while (static_cast<uint16_t>(Ticks() - quietSince) < 27) {
        uint16_t ax = 0x0100;
        bool none;
        __asm__ volatile("int $0x16" : "+a"(ax), "=@ccz"(none) : : "cc");
        if (none) continue;
        ax = 0;
        __asm__ volatile("int $0x16" : "+a"(ax) : : "cc");
        quietSince = Ticks();
    }
}

uint8_t OpenMode(uint8_t letter) {
    switch (letter) {
        case 'R':
            return 0x10;
        case 'W':
            return 0x20;
        case 'C':
            return 0x02;
        case 'D':
            return 0x22;
        case 'N':
            return 0x42;
        default:
            return 0x12;
    }
}

[[noreturn]] void End(uint8_t status) {
    Int21(static_cast<uint16_t>(0x4C00 | status));
    __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    // The mode letter, then the name.
    char modeWord[2];
    TailWord(0, modeWord);
    TailWord(1, Name);
    uint8_t mode = static_cast<uint8_t>(modeWord[0] & ~0x20);
    const char* name = Name;
    bool breaks = mode == 'B';
    BareReply opened{};
    if (breaks) {
        SetVectorToCode(0x23, BreakHandler);
        Output(0xE9, 'S');
        Int21(0x3301, 0, 0, 1);
    } else {
        opened = Int21(static_cast<uint16_t>(0x3D00 | OpenMode(mode)), 0, 0, OffsetOf(name));
        if (opened.failed) End(250);
    }
    ChildRunning = 1;
    bool ran = ExecKestrum();
    ChildRunning = 0;
    // The keys pressed during the run are still waiting, and break checking
    // is on again: the next DOS call would meet them (the Enhanced DR-DOS
    // kernel then writes ^C to standard output for each). So they are taken
    // through the BIOS first.
    if (breaks) DrainKeys();
    if (!ran) End(251);
    uint16_t ended = Int21(0x4D00).ax;
    // AH 1: ended by Ctrl-C.
    uint8_t status = (ended >> 8) == 1 ? 252 : static_cast<uint8_t>(ended & 0xFF);
    if (breaks) {
        Int21(0x3301, 0, 0, 0);
    } else {
        Int21(0x3E00, opened.ax);
    }
    End(status);
}
