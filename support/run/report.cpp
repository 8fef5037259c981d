#include "support/run/report.h"

#include "support/console/console.h"
#include "support/fail/error_numbers.h"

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

void WriteLiteral(const char* text) {
    uint16_t length = 0;
    while (text[length] != 0) ++length;
    WriteToReport({reinterpret_cast<const uint8_t*>(text), length});
}

void WriteHex(uint16_t value) {
    uint8_t digits[4];
    for (uint8_t i = 0; i < 4; ++i) {
        uint8_t digit = static_cast<uint8_t>((value >> (12 - 4 * i)) & 0xF);
        digits[i] = static_cast<uint8_t>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    }
    WriteToReport({digits, 4});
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
    WriteShownToReport({line.name, line.nameLength});
    WriteLiteral(" line ");
    WriteDecimalToReport(line.number);
    WriteLiteral(" is longer than 32,767 bytes\n");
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
    WriteLiteral("\n");
    if (errorNumber == kErrorTextTooLong && reading.number != 0) WriteLineTooLong(reading);
    ReportLine line = ReportLineFor(errorNumber);
    WriteToReport({line.bytes, line.length});
    WriteLiteral(" in ");
    WriteLiteral("module ");
    // The module name field is eight characters, "KESTRUM" and a blank, so
    // two blanks stand before "at": "KESTRUM  at address".
    WriteLiteral(kModuleName);
    WriteLiteral(" at address ");
    WriteHex(location.segment);
    WriteLiteral(":");
    WriteHex(location.offset);
    WriteLiteral("\n");
}

void PromptForKey() {
    WriteLiteral("\n");
    WriteLiteral(kPrompt);
    PauseBeforeKeyWait();
    OsFlushKeysAndReadKey();
    OsFlushKeys();
    WriteLiteral("\n");
}
