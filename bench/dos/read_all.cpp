// READALL.COM SIZE [/Z] NAME: reads the file to its end in int 21h blocks of
// SIZE bytes (at most 57,344) and does nothing else: what reading a log costs
// DOS, for bench/dos to set the program's time beside. With /Z it also
// searches each block once for a Ctrl-Z: the least the log scan must do.
#include "platform/dos/dos_call.h"

// The command tail, as the start-up code copies it: its length, its
// characters, then a CR.
extern "C" uint8_t ProgramCommandTail[128];

namespace {

constexpr uint16_t kLargestBlock = 0xE000;
// Filled by DOS before it is read: the start-up need not clear it.
[[gnu::section(".bss.noinit")]] uint8_t Block[kLargestBlock];

[[noreturn]] void End(uint8_t status) {
    Int21(static_cast<uint16_t>(0x4C00 | status));
    __builtin_unreachable();
}

bool IsBlank(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    uint8_t* at = ProgramCommandTail + 1;
    uint8_t* end = at + (ProgramCommandTail[0] < 126 ? ProgramCommandTail[0] : 126);
    uint32_t size = 0;
    bool searches = false;
    const uint8_t* name = end;
    // Words split at blanks: digits are the size, /Z the search, any other
    // the name, which its end then closes with a NUL.
    while (at != end) {
        if (IsBlank(*at)) {
            ++at;
            continue;
        }
        uint8_t* word = at;
        while (at != end && !IsBlank(*at)) ++at;
        if (word[0] == '/') {
            searches = (word[1] | 0x20) == 'z';
        } else if (word[0] >= '0' && word[0] <= '9') {
            for (const uint8_t* digit = word; digit != at; ++digit) size = size * 10 + (*digit - '0');
        } else {
            name = word;
        }
        if (name == word) {
            *at = 0;
            if (at != end) ++at;
        }
    }
    if (size == 0 || size > kLargestBlock || name == end) End(3);
    BareReply opened = Int21(0x3D00, 0, 0, OffsetOf(name));
    if (opened.failed) End(1);
    for (;;) {
        BareReply read = Int21(0x3F00, opened.ax, static_cast<uint16_t>(size), OffsetOf(Block));
        if (read.failed) End(2);
        if (read.ax == 0 || (searches && __builtin_memchr(Block, 26, read.ax) != nullptr)) break;
    }
    Int21(0x3E00, opened.ax);
    End(0);
}
