#include "support/console.h"

#include "support/fatal_error.h"
#include "support/os.h"

bool StandardInputIsConsole;
bool StandardOutputIsConsole;

namespace {

bool IsConsole(uint16_t handle) {
    DosReply info = OsGetDeviceInformation(handle);
    if (info.failed || info.abandoned) return false;
    return (info.value & kDeviceIsCharacterDevice) != 0 &&
           (info.value & (kDeviceIsConsoleInput | kDeviceIsConsoleOutput)) != 0;
}

// Standard output that cannot take a byte is no fault of the run, and the byte
// is dropped; a critical error there is, as everywhere outside a probe.
void WriteToStandardOutput(uint8_t byte) {
    EndRunIfAbandoned(OsDirectConsoleOutput(byte));
}

void WriteBytes(TextView bytes) {
    for (uint16_t i = 0; i < bytes.length; ++i) WriteToStandardOutput(bytes.bytes[i]);
}

}  // namespace

void NoteConsoles() {
    StandardInputIsConsole = IsConsole(0);
    StandardOutputIsConsole = IsConsole(1);
}

// The screen services give no reply.
RAISES_NO_ERROR void ClearScreen() {
    OsClearScreen();
}

ENTRY_POINT void SoundBell() {
    NOTE_FAILING_CALL();
    WriteToStandardOutput(7);
}

// The screen services give no reply.
RAISES_NO_ERROR void SetCursor(uint8_t row, uint8_t column) {
    OsSetCursor(row, column);
}

ENTRY_POINT void WriteScreenLine(TextView text) {
    NOTE_FAILING_CALL();
    if (StandardOutputIsConsole) {
        OsWriteScreenLine(text.bytes, text.length);
        return;
    }
    WriteBytes(text);
    WriteBytes(Literal("\r\n"));
}

ENTRY_POINT void WriteOutput(TextView bytes) {
    NOTE_FAILING_CALL();
    WriteBytes(bytes);
}

ENTRY_POINT void WriteOutputDecimal(uint32_t value) {
    NOTE_FAILING_CALL();
    uint8_t digits[10];
    uint8_t start = sizeof(digits);
    do {
        digits[--start] = static_cast<uint8_t>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    WriteBytes({digits + start, static_cast<uint16_t>(sizeof(digits) - start)});
}
