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

// The streams as the writers below see them: the two of console.h and the
// report's.
enum class Sink : uint8_t { Output, Messages, Report };

Sink SinkOf(Stream stream) {
    return stream == Stream::Output ? Sink::Output : Sink::Messages;
}

// Set once the message output refuses a byte of the report.
bool ReportBroken;

void WriteByte(Sink sink, uint8_t byte) {
    switch (sink) {
        case Sink::Output:
            RequireDone(OsDirectConsoleOutput(byte), DosFailure::DeviceTransfer);
            return;
        case Sink::Messages:
            // A critical error there ends the run, as everywhere outside a probe.
            EndRunIfAbandoned(OsMessageOutput(byte));
            return;
        case Sink::Report: {
            if (ReportBroken) return;
            DosReply reply = OsMessageOutput(byte);
            ReportBroken = reply.failed || reply.abandoned;
            return;
        }
    }
}

void WriteLineEnd(Sink sink) {
    OutputLineEnd end = OsOutputLineEnd();
    for (uint8_t i = 0; i < end.length; ++i) WriteByte(sink, end.bytes[i]);
}

void WriteText(Sink sink, TextView text) {
    for (uint16_t i = 0; i < text.length; ++i) {
        if (text.bytes[i] == '\n') {
            WriteLineEnd(sink);
        } else {
            WriteByte(sink, text.bytes[i]);
        }
    }
}

void WriteDecimalTo(Sink sink, uint32_t value) {
    uint8_t digits[10];
    uint8_t start = DecimalDigits(value, digits);
    WriteText(sink, {digits + start, static_cast<uint16_t>(sizeof(digits) - start)});
}

void WriteShownBytes(Sink sink, TextView bytes) {
    for (uint16_t i = 0; i < bytes.length; ++i) {
        uint8_t shown[4];
        uint8_t length = ShownByte(bytes.bytes[i], shown);
        for (uint8_t j = 0; j < length; ++j) WriteByte(sink, shown[j]);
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
    WriteByte(Sink::Messages, 7);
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
    for (uint16_t i = 0; i < text.length; ++i) WriteByte(Sink::Messages, text.bytes[i]);
    WriteLineEnd(Sink::Messages);
}

ENTRY_POINT void Write(Stream stream, TextView text) {
    NOTE_FAILING_CALL();
    WriteText(SinkOf(stream), text);
}

ENTRY_POINT void WriteDecimal(Stream stream, uint32_t value) {
    NOTE_FAILING_CALL();
    WriteDecimalTo(SinkOf(stream), value);
}

ENTRY_POINT void WriteShown(Stream stream, TextView bytes) {
    NOTE_FAILING_CALL();
    WriteByte(SinkOf(stream), '"');
    WriteShownBytes(SinkOf(stream), bytes);
    WriteByte(SinkOf(stream), '"');
}

RAISES_NO_ERROR void WriteToReport(TextView text) {
    WriteText(Sink::Report, text);
}

RAISES_NO_ERROR void WriteDecimalToReport(uint32_t value) {
    WriteDecimalTo(Sink::Report, value);
}

RAISES_NO_ERROR void WriteShownToReport(TextView bytes) {
    WriteShownBytes(Sink::Report, bytes);
}

RAISES_NO_ERROR void ResetConsole() {
    ReportBroken = false;
}

// A constant of the platform's.
RAISES_NO_ERROR TextView UsageClosing() {
    return OsUsageClosing();
}
