// SCRAMBLE.COM: stays resident with the int 21h handler of scramble_dos.S in
// place, so that the programs run after it meet a DOS that leaves junk in
// every register its interface does not define.
// SCRAMBLE.COM P: the probe, resident nothing. It asks 4400h of standard
// input and 19h, and writes what came back to standard output:
// "4400h AX=xxxx DX=xxxx CF=n 19h CF=n" (hexadecimal), then CR LF.
#include "tests/dos/helper_dos.h"

extern "C" char ScrambleDos[];
extern "C" char OriginalDos[];
// The code's paragraphs from the PSP on (kestrum.ld): the handler's, which is
// all that stays resident.
extern "C" char __data_paragraph[];

namespace {

char* Hexadecimal(uint16_t value, char* at) {
    for (int shift = 12; shift >= 0; shift -= 4) *at++ = "0123456789ABCDEF"[(value >> shift) & 0xF];
    return at;
}

char* Text(const char* text, char* at) {
    while (*text != 0) *at++ = *text++;
    return at;
}

[[noreturn]] void Probe() {
    uint16_t ax = 0x4400;
    uint16_t bx = 0;
    uint16_t dx = 0;
    bool carry;
    __asm__ volatile("int $0x21" : "+a"(ax), "+b"(bx), "+d"(dx), "=@ccc"(carry) : : "memory", "cx", "si", "di");
    bool driveCarry = Int21(0x1900).failed;

    char line[48];
    char* at = Hexadecimal(ax, Text("4400h AX=", line));
    at = Hexadecimal(dx, Text(" DX=", at));
    at = Text(carry ? " CF=1" : " CF=0", at);
    at = Text(driveCarry ? " 19h CF=1\r\n" : " 19h CF=0\r\n", at);
    Int21(0x4000, 1, static_cast<uint16_t>(at - line), OffsetOf(line));
    Int21(0x4C00);
    __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    char word[2];
    TailWord(0, word);
    if ((word[0] & ~0x20) == 'P') Probe();
    DosVector dos = GetVector(0x21);
    PokeWord(CodeSegment(), OffsetOf(OriginalDos), dos.offset);
    PokeWord(CodeSegment(), static_cast<uint16_t>(OffsetOf(OriginalDos) + 2), dos.segment);
    SetVectorToCode(0x21, ScrambleDos);
    // Ends, keeping the PSP and the code.
    __asm__ volatile("int $0x21" : : "a"(uint16_t{0x3100}), "d"(static_cast<uint16_t>(OffsetOf(__data_paragraph) + 1)));
    __builtin_unreachable();
}
