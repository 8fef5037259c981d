// SCRDUMP.COM: saves the text screen and the cursor to \RESULTS\SCREEN.BIN,
// for the DOS runner to check what the program before it left on the
// screen. The file holds the columns, the rows, the cursor's row and column
// (from 1), then every cell as its character and attribute.
#include "tests/dos/helper_dos.h"

namespace {

uint8_t Dump[4 + 2 * 132 * 60];

struct Video {
    uint16_t ax, bx, cx, dx;
};

void CallVideo(Video& r) {
    __asm__ volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                     : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
                     :
                     : "memory", "cc", "si", "di");
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    Video mode{0x0F00, 0, 0, 0};
    CallVideo(mode);
    uint8_t columns = static_cast<uint8_t>(mode.ax >> 8);
    uint8_t page = static_cast<uint8_t>(mode.bx >> 8);
    uint16_t segment = (mode.ax & 0xFF) == 7 ? 0xB000 : 0xB800;
    uint8_t lastRow = PeekByte(0x40, 0x84);
    uint8_t rows = lastRow != 0 ? static_cast<uint8_t>(lastRow + 1) : 25;
    uint16_t start = PeekWord(0x40, 0x4E);
    Video cursor{0x0300, static_cast<uint16_t>(page << 8), 0, 0};
    CallVideo(cursor);

    Dump[0] = columns;
    Dump[1] = rows;
    Dump[2] = static_cast<uint8_t>((cursor.dx >> 8) + 1);
    Dump[3] = static_cast<uint8_t>((cursor.dx & 0xFF) + 1);
    uint16_t cells = static_cast<uint16_t>(columns * rows);
    if (cells > 132 * 60) cells = 132 * 60;
    for (uint16_t i = 0; i < cells; ++i) {
        uint16_t cell = PeekWord(segment, static_cast<uint16_t>(start + i * 2));
        Dump[4 + i * 2] = static_cast<uint8_t>(cell & 0xFF);
        Dump[5 + i * 2] = static_cast<uint8_t>(cell >> 8);
    }

    static const char kName[] = "\\RESULTS\\SCREEN.BIN";
    uint16_t handle = Int21(0x3C00, 0, 0, OffsetOf(kName)).ax;
    Int21(0x4000, handle, static_cast<uint16_t>(4 + cells * 2), OffsetOf(Dump));
    Int21(0x3E00, handle, 0, 0);
    Int21(0x4C00, 0, 0, 0);
    __builtin_unreachable();
}
