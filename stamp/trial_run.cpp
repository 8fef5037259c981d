// A trial run shows what a run would do: the configuration, the log line that
// decided, the number found and as it would be stamped, and the batch line as
// it is and as it would be written. Every value is shown as WriteShown shows
// it, so that nothing a caller sent reaches the terminal as a control
// sequence.
#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/console/console.h"
#include "support/text/bytes.h"

namespace {

// The rows' labels, each as wide as the widest.
constexpr uint16_t kLabelWidth = 18;
constexpr char kLabels[] =
    "Log:              Batch file:       Marker:           Deciding line:    "
    "Number found:     Number stamped:   Batch line now:   Batch line after: ";
enum Row : uint8_t { kLogRow, kBatchFileRow, kMarkerRow, kDecidingRow, kFoundRow, kStampedRow, kNowRow, kAfterRow };

void WriteLabel(Row row) {
    Write(Stream::Output,
          {reinterpret_cast<const uint8_t*>(kLabels) + static_cast<uint16_t>(row * kLabelWidth), kLabelWidth});
}

void EndLine() {
    Write(Stream::Output, Literal("\n"));
}

void ShowRow(Row row, TextView value) {
    WriteLabel(row);
    WriteShown(Stream::Output, value);
    EndLine();
}

}  // namespace

void NoteDecidingLine(TrialNotes& trial, uint32_t lineNumber) {
    TextView line = View(LogLine);
    trial.decidingLineNumber = lineNumber;
    trial.decidingLineLength = line.length;
    CopyBytes(trial.decidingLine, line.bytes,
              line.length < TrialNotes::kLineShown ? line.length : TrialNotes::kLineShown);
}

void NoteNumberFound(TrialNotes& trial) {
    TextView number = View(CallerNumber);
    trial.numberFoundLength = number.length;
    CopyBytes(trial.numberFound, number.bytes, number.length);
}

void ShowTrialRun(const TrialNotes& trial, uint16_t lineAsRead, NumberVerdict verdict) {
    TextView batchLine = View(BatchLine);
    Write(Stream::Output, Literal("KESTRUM trial run: nothing is written.\n"));
    const Text* settings[] = {&LogPath, &BatchPath, &MarkerText};
    for (uint8_t row = kLogRow; row <= kMarkerRow; ++row) ShowRow(static_cast<Row>(row), View(*settings[row]));
    WriteLabel(kDecidingRow);
    if (trial.decidingLineNumber == 0) {
        Write(Stream::Output, Literal("none (no RING or NMBR from column 26 on)"));
    } else {
        WriteDecimal(Stream::Output, trial.decidingLineNumber);
        Write(Stream::Output, Literal(" "));
        bool cut = trial.decidingLineLength > TrialNotes::kLineShown;
        WriteShown(Stream::Output, {trial.decidingLine, cut ? TrialNotes::kLineShown : trial.decidingLineLength});
        if (cut) Write(Stream::Output, Literal("..."));
    }
    EndLine();
    ShowRow(kFoundRow, {trial.numberFound, trial.numberFoundLength});
    WriteLabel(kStampedRow);
    WriteShown(Stream::Output, View(CallerNumber));
    switch (verdict) {
        case NumberVerdict::Number:
            break;
        case NumberVerdict::ForeignCharacter:
            Write(Stream::Output, Literal(" (refused: not digits, letters, + - and . alone)"));
            break;
        case NumberVerdict::OptionOrPath:
            Write(Stream::Output, Literal(" (refused: begins with - or .)"));
            break;
        case NumberVerdict::DeviceName:
            Write(Stream::Output, Literal(" (refused: a DOS device name)"));
            break;
    }
    EndLine();
    ShowRow(kNowRow, {batchLine.bytes, lineAsRead});
    ShowRow(kAfterRow, batchLine);
}
