// A trial run shows what a run would do: the configuration, the log line that
// decided, the number found and as it would be stamped, and the batch line as
// it is and as it would be written. Every value stands between quotes, its
// bytes outside printable ASCII as <XX>, so that nothing a caller sent reaches
// the terminal as a control sequence.
#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/bytes.h"
#include "support/console.h"

namespace {

void WriteShown(TextView bytes) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    WriteOutput(Literal("\""));
    for (uint16_t i = 0; i < bytes.length; ++i) {
        uint8_t c = bytes.bytes[i];
        uint8_t escaped[4] = {'<', static_cast<uint8_t>(kHexDigits[c >> 4]), static_cast<uint8_t>(kHexDigits[c & 0xF]),
                              '>'};
        bool printable = c >= ' ' && c < 0x7F;
        WriteOutput(printable ? TextView{&c, 1} : TextView{escaped, 4});
    }
    WriteOutput(Literal("\""));
}

// The rows' labels, each as wide as the widest.
constexpr uint16_t kLabelWidth = 18;
constexpr char kLabels[] =
    "Log:              Batch file:       Marker:           Deciding line:    "
    "Number found:     Number stamped:   Batch line now:   Batch line after: ";
enum Row : uint8_t { kLogRow, kBatchFileRow, kMarkerRow, kDecidingRow, kFoundRow, kStampedRow, kNowRow, kAfterRow };

void WriteLabel(Row row) {
    WriteOutput({reinterpret_cast<const uint8_t*>(kLabels) + static_cast<uint16_t>(row * kLabelWidth), kLabelWidth});
}

void EndLine() {
    WriteOutput(Literal("\r\n"));
}

void ShowRow(Row row, TextView value) {
    WriteLabel(row);
    WriteShown(value);
    EndLine();
}

}  // namespace

void NoteDecidingLine(uint32_t lineNumber) {
    TextView line = View(LogLine);
    DecidingLineNumber = lineNumber;
    DecidingLineLength = line.length;
    CopyBytes(DecidingLineStart, line.bytes, line.length < kDecidingLineShown ? line.length : kDecidingLineShown);
}

void NoteNumberFound() {
    TextView number = View(CallerNumber);
    NumberFoundLength = number.length;
    CopyBytes(NumberFound, number.bytes, number.length);
}

void ShowTrialRun(uint16_t lineAsRead) {
    TextView batchLine = View(BatchLine);
    WriteOutput(Literal("KESTRUM trial run: nothing is written.\r\n"));
    const Text* settings[] = {&LogPath, &BatchPath, &MarkerText};
    for (uint8_t row = kLogRow; row <= kMarkerRow; ++row) ShowRow(static_cast<Row>(row), View(*settings[row]));
    WriteLabel(kDecidingRow);
    if (DecidingLineNumber == 0) {
        WriteOutput(Literal("none (no RING or NMBR from column 26 on)"));
    } else {
        WriteOutputDecimal(DecidingLineNumber);
        WriteOutput(Literal(" "));
        bool cut = DecidingLineLength > kDecidingLineShown;
        WriteShown({DecidingLineStart, cut ? kDecidingLineShown : DecidingLineLength});
        if (cut) WriteOutput(Literal("..."));
    }
    EndLine();
    ShowRow(kFoundRow, {NumberFound, NumberFoundLength});
    WriteLabel(kStampedRow);
    WriteShown(View(CallerNumber));
    if (View(CallerNumber).length == 0 && NumberFoundLength != 0) {
        WriteOutput(Literal(" (refused: not digits, letters, + - and . alone)"));
    }
    EndLine();
    ShowRow(kNowRow, {batchLine.bytes, lineAsRead});
    ShowRow(kAfterRow, batchLine);
}
