#include "support/console/console.h"

#include "support/dos/os.h"
#include "support/fail/fatal_error.h"
#include "support/text/shown.h"

bool StandardInputIsConsole;
bool MessageOutputIsConsole;

namespace {

bool IsConsole(uint16_t handle) {
    DosReply info = OsGetDeviceInformation(handle);
    if (info.failed || info.abandoned) return false;
    return (info.value & kDeviceIsCharacterDevice) != 0 &&
           (info.value & (kDeviceIsConsoleInput | kDeviceIsConsoleOutput)) != 0;
}

void WriteByte(Stream stream, uint8_t byte) {
    if (stream == Stream::Output) {
        RequireDone(OsDirectConsoleOutput(byte), DosFailure::DeviceTransfer);
        return;
    }
    // A critical error there ends the run, as everywhere outside a probe.
    EndRunIfAbandoned(OsMessageOutput(byte));
}

void WriteLineEnd(Stream stream) {
    OutputLineEnd end = OsOutputLineEnd();
    for (uint8_t i = 0; i < end.length; ++i) WriteByte(stream, end.bytes[i]);
}

void WriteText(Stream stream, TextView text) {
    for (uint16_t i = 0; i < text.length; ++i) {
        if (text.bytes[i] == '\n') {
            WriteLineEnd(stream);
        } else {
            WriteByte(stream, text.bytes[i]);
        }
    }
}

}  // namespace

void NoteConsoles() {
    StandardInputIsConsole = IsConsole(0);
    MessageOutputIsConsole = IsConsole(OsMessageHandle());
}

// The screen services give no reply.
RAISES_NO_ERROR void ClearScreen() {
    OsClearScreen();
}

ENTRY_POINT void SoundBell() {
    NOTE_FAILING_CALL();
    WriteByte(Stream::Messages, 7);
}

// The screen services give no reply.
RAISES_NO_ERROR void SetCursor(uint8_t row, uint8_t column) {
    OsSetCursor(row, column);
}

ENTRY_POINT void WriteScreenLine(TextView text) {
    NOTE_FAILING_CALL();
    if (MessageOutputIsConsole) {
        OsWriteScreenLine(text.bytes, text.length);
        return;
    }
    for (uint16_t i = 0; i < text.length; ++i) WriteByte(Stream::Messages, text.bytes[i]);
    WriteLineEnd(Stream::Messages);
}

ENTRY_POINT void Write(Stream stream, TextView text) {
    NOTE_FAILING_CALL();
    WriteText(stream, text);
}

ENTRY_POINT void WriteDecimal(Stream stream, uint32_t value) {
    NOTE_FAILING_CALL();
    uint8_t digits[10];
    uint8_t start = DecimalDigits(value, digits);
    WriteText(stream, {digits + start, static_cast<uint16_t>(sizeof(digits) - start)});
}

ENTRY_POINT void WriteShown(Stream stream, TextView bytes) {
    NOTE_FAILING_CALL();
    WriteByte(stream, '"');
    for (uint16_t i = 0; i < bytes.length; ++i) {
        uint8_t shown[4];
        uint8_t length = ShownByte(bytes.bytes[i], shown);
        for (uint8_t j = 0; j < length; ++j) WriteByte(stream, shown[j]);
    }
    WriteByte(stream, '"');
}

// A constant of the platform's.
RAISES_NO_ERROR TextView UsageClosing() {
    TextView closing = OsUsageClosing();
    return {closing.bytes, closing.length};
}
