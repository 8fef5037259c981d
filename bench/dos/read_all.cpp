// READALL.COM [/Z] NAME: reads the file to its end in 512-byte int 21h blocks
// and does nothing else: what reading a log costs DOS, for bench/dos to set
// the program's time beside. With /Z it also searches each block once for a
// Ctrl-Z: the least the log scan must do.
#include "platform/dos/dos_call.h"

namespace {

uint8_t Block[512];
char Words[128];

[[noreturn]] void End(uint8_t status) {
    Int21(static_cast<uint16_t>(0x4C00 | status));
    __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    // The tail without its spaces: "/ZNAME" or "NAME".
    CommandTail(Words, sizeof(Words));
    bool searches = Words[0] == '/' && (Words[1] | 0x20) == 'z';
    const char* name = searches ? Words + 2 : Words;
    BareReply opened = Int21(0x3D00, 0, 0, OffsetOf(name));
    if (opened.failed) End(1);
    for (;;) {
        BareReply read = Int21(0x3F00, opened.ax, sizeof(Block), OffsetOf(Block));
        if (read.failed) End(2);
        if (read.ax == 0 || (searches && __builtin_memchr(Block, 26, read.ax) != nullptr)) break;
    }
    Int21(0x3E00, opened.ax);
    End(0);
}
