// The text screen through the video BIOS (int 10h) and the text screen
// memory, in light grey on black, on the screen's own width and height.
#include "platform/dos/dos_call.h"

namespace {

constexpr uint8_t kGreyOnBlack = 0x07;
constexpr uint16_t kBiosData = 0x0040;

struct Screen {
    uint16_t segment;  // of the text memory
    uint16_t pageStart;
    uint8_t columns;
    uint8_t rows;
    uint8_t page;
};

struct BiosRegisters {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
};

// Some BIOSes lose BP in int 10h: it is kept here.
void Video(BiosRegisters& registers) {
    __asm__ volatile("pushw %%bp\n\tint $0x10\n\tpopw %%bp"
                     : "+a"(registers.ax), "+b"(registers.bx), "+c"(registers.cx), "+d"(registers.dx)
                     :
                     : "memory", "cc", "si", "di");
}

Screen CurrentScreen() {
    BiosRegisters mode{0x0F00, 0, 0, 0};
    Video(mode);
    Screen screen;
    screen.columns = static_cast<uint8_t>(mode.ax >> 8);
    screen.page = static_cast<uint8_t>(mode.bx >> 8);
    screen.segment = (mode.ax & 0xFF) == 7 ? 0xB000 : 0xB800;
    // The row count is in the BIOS data from the EGA on; before it, 25.
    uint8_t lastRow = PeekByte(kBiosData, 0x84);
    screen.rows = lastRow != 0 ? static_cast<uint8_t>(lastRow + 1) : 25;
    screen.pageStart = PeekWord(kBiosData, 0x4E);
    return screen;
}

void ScrollUp(const Screen& screen, uint8_t lines) {
    BiosRegisters scroll{static_cast<uint16_t>(0x0600 | lines), kGreyOnBlack << 8, 0,
                         static_cast<uint16_t>(((screen.rows - 1) << 8) | (screen.columns - 1))};
    Video(scroll);
}

void PlaceCursor(const Screen& screen, uint8_t row, uint8_t column) {
    BiosRegisters place{0x0200, static_cast<uint16_t>(screen.page << 8), 0, static_cast<uint16_t>((row << 8) | column)};
    Video(place);
}

}  // namespace

void OsClearScreen() {
    Screen screen = CurrentScreen();
    ScrollUp(screen, 0);
    PlaceCursor(screen, 0, 0);
}

void OsSetCursor(uint8_t row, uint8_t column) {
    PlaceCursor(CurrentScreen(), static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
}

void OsWriteScreenLine(const uint8_t* bytes, uint16_t count) {
    Screen screen = CurrentScreen();
    BiosRegisters cursor{0x0300, static_cast<uint16_t>(screen.page << 8), 0, 0};
    Video(cursor);
    uint8_t row = static_cast<uint8_t>(cursor.dx >> 8);
    uint8_t column = static_cast<uint8_t>(cursor.dx & 0xFF);
    auto nextRow = [&] {
        column = 0;
        if (row + 1 < screen.rows) {
            ++row;
        } else {
            ScrollUp(screen, 1);
        }
    };
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t cell = static_cast<uint16_t>((row * screen.columns + column) * 2);
        PokeWord(screen.segment, static_cast<uint16_t>(screen.pageStart + cell),
                 static_cast<uint16_t>((kGreyOnBlack << 8) | bytes[i]));
        if (++column == screen.columns) nextRow();
    }
    // A line that filled its last row to the edge has moved on already.
    if (count == 0 || column != 0) nextRow();
    PlaceCursor(screen, row, column);
}
