#include "support/run/report.h"

#include "support/fail/error_numbers.h"
#include "support/text/shown.h"

namespace {

// The numbers a report names rather than calling them unprintable: a fixed
// list of 43, the same in every build. It holds every number the support
// raises (error_numbers.h) and some that nothing here raises, which a report
// would name all the same; the gaps (1, 8, 12 and so on) are unprintable.
constexpr uint8_t kPrintableErrors[] = {2,  3,  4,  5,  6,  7,  9,  10, 11, 13, 14, 16, 19, 20, 24,
                                        25, 27, 40, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 62,
                                        63, 64, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 80};
static_assert(sizeof kPrintableErrors == 43);

constexpr char kModuleName[] = "KESTRUM ";
constexpr char kPrompt[] = "Hit any key to return to system";

// Once standard output refuses a byte the rest of the report is dropped, so
// the report never runs into itself.
bool OutputBroken;

void WriteByte(uint8_t byte) {
    if (OutputBroken) return;
    DosReply reply = OsMessageOutput(byte);
    if (reply.failed || reply.abandoned) OutputBroken = true;
}

void WriteBytes(const uint8_t* bytes, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) WriteByte(bytes[i]);
}

template <uint16_t N>
void WriteLiteral(const char (&text)[N]) {
    WriteBytes(reinterpret_cast<const uint8_t*>(text), static_cast<uint16_t>(N - 1));
}

void WriteLineEnd() {
    OutputLineEnd end = OsOutputLineEnd();
    WriteBytes(end.bytes, end.length);
}

void WriteHex(uint16_t value) {
    for (int shift = 12; shift >= 0; shift -= 4) {
        uint8_t digit = static_cast<uint8_t>((value >> shift) & 0xF);
        WriteByte(static_cast<uint8_t>(digit < 10 ? '0' + digit : 'A' + digit - 10));
    }
}

bool IsPrintable(uint16_t errorNumber) {
    for (uint8_t printable : kPrintableErrors) {
        if (printable == errorNumber) return true;
    }
    return false;
}

void AppendLiteral(ReportLine& line, const char* text) {
    while (*text != 0) line.bytes[line.length++] = static_cast<uint8_t>(*text++);
}

// Its file's name as KESTRUM.CFG gives it, each byte shown as the trial run
// shows values.
void WriteLineTooLong(const LineInReading& line) {
    for (uint16_t i = 0; i < line.nameLength; ++i) {
        uint8_t shown[4];
        WriteBytes(shown, ShownByte(line.name[i], shown));
    }
    WriteLiteral(" line ");
    uint8_t digits[10];
    uint8_t start = DecimalDigits(line.number, digits);
    WriteBytes(digits + start, static_cast<uint16_t>(sizeof(digits) - start));
    WriteLiteral(" is longer than 32,767 bytes");
    WriteLineEnd();
}

// A fixed count of empty steps; no clock is read. The store keeps the
// compiler from dropping the loop.
volatile uint16_t PauseStep;

void PauseBeforeKeyWait() {
    for (uint16_t outer = 0; outer < 200; ++outer) {
        for (uint16_t inner = 0; inner < 1000; ++inner) PauseStep = inner;
    }
}

}  // namespace

ReportLine ReportLineFor(uint16_t errorNumber) {
    ReportLine line{};
    if (errorNumber >= kInternalErrorBase) {
        AppendLiteral(line, "Internal error");
    } else if (IsPrintable(errorNumber)) {
        AppendLiteral(line, "Error 00 occurred");
        line.bytes[6] = static_cast<uint8_t>('0' + errorNumber / 10);
        line.bytes[7] = static_cast<uint8_t>('0' + errorNumber % 10);
    } else {
        AppendLiteral(line, "Unprintable error");
    }
    return line;
}

void WriteReport(uint16_t errorNumber, DosVector location, LineInReading reading) {
    WriteLineEnd();
    if (errorNumber == kErrorTextTooLong && reading.number != 0) WriteLineTooLong(reading);
    ReportLine line = ReportLineFor(errorNumber);
    WriteBytes(line.bytes, line.length);
    WriteLiteral(" in ");
    WriteLiteral("module ");
    // The module name field is eight characters, "KESTRUM" and a blank, so
    // two blanks stand before "at": "KESTRUM  at address".
    WriteLiteral(kModuleName);
    WriteLiteral(" at address ");
    WriteHex(location.segment);
    WriteByte(':');
    WriteHex(location.offset);
    WriteLineEnd();
}

void PromptForKey() {
    WriteLineEnd();
    WriteLiteral(kPrompt);
    PauseBeforeKeyWait();
    OsFlushKeysAndReadKey();
    OsFlushKeys();
    WriteLineEnd();
}

void ResetReport() {
    OutputBroken = false;
}
