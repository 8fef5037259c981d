// READALL.COM SIZE [/Z] NAME: reads the file to its end in int 21h blocks of
// SIZE bytes (at most 57,344) and does nothing else: what reading a log costs
// DOS, for bench/dos to set the program's time beside. With /Z it also
// searches each block once for a Ctrl-Z: the least the log scan must do.
#include "tests/dos/helper_dos.h"

namespace {

constexpr uint16_t kLargestBlock = 0xE000;
// Filled by DOS before it is read: the start-up need not clear it.
[[gnu::section(".bss.noinit")]] uint8_t Block[kLargestBlock];

[[noreturn]] void End(uint8_t status) {
    Int21(static_cast<uint16_t>(0x4C00 | status));
    __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    // Words: digits are the size, /Z the search, any other the name.
    uint32_t size = 0;
    bool searches = false;
    char name[128] = {};
    char word[128];
    for (uint8_t index = 0;; ++index) {
        TailWord(index, word);
        if (word[0] == 0) break;
        if (word[0] == '/') {
            searches = (word[1] | 0x20) == 'z';
        } else if (word[0] >= '0' && word[0] <= '9') {
            for (const char* digit = word; *digit != 0; ++digit) size = size * 10 + static_cast<uint32_t>(*digit - '0');
        } else {
            for (uint8_t i = 0; i < sizeof(word); ++i) name[i] = word[i];
        }
    }
    if (size == 0 || size > kLargestBlock || name[0] == 0) End(3);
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
