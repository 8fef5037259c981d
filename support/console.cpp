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
    Refused(OsDirectConsoleOutput(byte));
}

}  // namespace

void NoteConsoles() {
    StandardInputIsConsole = IsConsole(0);
    StandardOutputIsConsole = IsConsole(1);
}

// Raises no error: the screen services give no reply.
void ClearScreen() {
    OsClearScreen();
}

[[gnu::noinline]] void SoundBell() {
    NOTE_FAILING_CALL();
    WriteToStandardOutput(7);
}

// Raises no error: the screen services give no reply.
void SetCursor(uint8_t row, uint8_t column) {
    OsSetCursor(row, column);
}

[[gnu::noinline]] void WriteScreenLine(TextView text) {
    NOTE_FAILING_CALL();
    if (StandardOutputIsConsole) {
        OsWriteScreenLine(text.bytes, text.length);
        return;
    }
    for (uint16_t i = 0; i < text.length; ++i) WriteToStandardOutput(text.bytes[i]);
    WriteToStandardOutput('\r');
    WriteToStandardOutput('\n');
}
