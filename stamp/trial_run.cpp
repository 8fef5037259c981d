// A trial run shows what a run would do: the configuration as soon as it is
// read, a file not found and the name it was looked for by, the log line that
// decided, the number found and as it would be stamped (or why none is), the
// batch line as it is and as it would be written, and the lines the rewrite
// would drop. Every value is shown as WriteShown shows it, so that nothing a
// caller sent reaches the terminal as a control sequence.
#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/console/console.h"
#include "support/files/text_files.h"
#include "support/probe/file_exists.h"
#include "support/text/bytes.h"

namespace {

// The rows' labels, each as wide as the widest.
constexpr uint16_t kLabelWidth = 18;
constexpr char kLabels[] =
    "Log:              Batch file:       Marker:           Not found:        Deciding line:    "
    "Number found:     Number stamped:   Batch line now:   Batch line after: Lines dropped:    ";
enum Row : uint8_t {
    kLogRow,
    kBatchFileRow,
    kMarkerRow,
    kNotFoundRow,
    kDecidingRow,
    kFoundRow,
    kStampedRow,
    kNowRow,
    kAfterRow,
    kDroppedRow
};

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

// At most `shown` bytes of the value, followed by "..." when it is longer.
void WriteCut(TextView value, uint16_t shown) {
    bool cut = value.length > shown;
    WriteShown(Stream::Output, {value.bytes, cut ? shown : value.length});
    if (cut) Write(Stream::Output, Literal("..."));
}

void WriteVerdict(NumberVerdict verdict) {
    switch (verdict) {
        case NumberVerdict::Number:
            break;
        case NumberVerdict::NoReport:
            Write(Stream::Output, Literal(" (no number: no line decides)"));
            break;
        case NumberVerdict::RingLast:
            Write(Stream::Output, Literal(" (no number: the last report is a ring)"));
            break;
        case NumberVerdict::EmptyReport:
            Write(Stream::Output, Literal(" (no number: the number report holds none)"));
            break;
        case NumberVerdict::TooLong:
            Write(Stream::Output, Literal(" (refused: longer than "));
            WriteDecimal(Stream::Output, kNumberWidth);
            Write(Stream::Output, Literal(" characters)"));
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
}

void WriteLinesDropped(uint32_t lines) {
    WriteLabel(kDroppedRow);
    if (lines == kLinesNotCounted) {
        Write(Stream::Output, Literal("not counted: the batch file is a device"));
    } else if (lines == 0) {
        Write(Stream::Output, Literal("none"));
    } else {
        WriteDecimal(Stream::Output, lines);
        if (lines == 1) {
            Write(Stream::Output, Literal(", the line after the first"));
        } else {
            Write(Stream::Output, Literal(", every line after the first"));
        }
    }
    EndLine();
}

}  // namespace

void ShowTrialStart() {
    Write(Stream::Output, Literal("KESTRUM trial run: nothing is written.\n"));
}

void ShowConfiguration() {
    const Text* settings[] = {&LogPath, &BatchPath, &MarkerText};
    for (uint8_t row = kLogRow; row <= kMarkerRow; ++row) ShowRow(static_cast<Row>(row), View(*settings[row]));
}

// The name as the check handed it to the system: its first bytes only.
void ShowNotFound(TextView what, TextView name) {
    WriteLabel(kNotFoundRow);
    Write(Stream::Output, what);
    Write(Stream::Output, Literal(", looked for as "));
    WriteShown(Stream::Output, {name.bytes, name.length < kProbedNameLimit ? name.length : kProbedNameLimit});
    EndLine();
}

void NoteDecidingLine(TrialNotes& trial, uint32_t lineNumber, TextView numberWord) {
    TextView line = View(LogLine);
    trial.decidingLineNumber = lineNumber;
    trial.decidingLineLength = line.length;
    CopyBytes(trial.decidingLine, line.bytes,
              line.length < TrialNotes::kLineShown ? line.length : TrialNotes::kLineShown);
    trial.numberFoundLength = numberWord.length;
    CopyBytes(trial.numberFound, numberWord.bytes, numberWord.length < kNumberWidth ? numberWord.length : kNumberWidth);
}

void ShowTrialRun(const TrialNotes& trial, uint16_t lineAsRead, NumberVerdict verdict, uint32_t linesDropped) {
    TextView batchLine = View(BatchLine);
    WriteLabel(kDecidingRow);
    if (trial.decidingLineNumber == 0) {
        Write(Stream::Output, Literal("none (no RING or NMBR from column "));
        WriteDecimal(Stream::Output, kKeywordColumn);
        Write(Stream::Output, Literal(" on)"));
    } else {
        WriteDecimal(Stream::Output, trial.decidingLineNumber);
        Write(Stream::Output, Literal(" "));
        WriteCut({trial.decidingLine, trial.decidingLineLength}, TrialNotes::kLineShown);
    }
    EndLine();
    WriteLabel(kFoundRow);
    WriteCut({trial.numberFound, trial.numberFoundLength}, kNumberWidth);
    EndLine();
    WriteLabel(kStampedRow);
    WriteShown(Stream::Output, View(CallerNumber));
    WriteVerdict(verdict);
    EndLine();
    ShowRow(kNowRow, {batchLine.bytes, lineAsRead});
    ShowRow(kAfterRow, batchLine);
    WriteLinesDropped(linesDropped);
}
