// A trial run shows what a run would do: the configuration as soon as it is
// read, a file not found and the name it was looked for by, the log line that
// decided, the number found and as it would be stamped (or why none is), the
// batch line as it is and as it would be written, and the lines the rewrite
// would drop. Every value is shown as WriteShown shows it, so that nothing a
// caller sent reaches the terminal as a control sequence.
#include "stamp/trial_run.h"

#include "stamp/program_values.h"
#include "support/console/console.h"
#include "support/files/text_files.h"
#include "support/probe/file_exists.h"
#include "support/text/bytes.h"

namespace {

// The rows' labels, each as wide as the widest.
constexpr uint16_t kLabelWidth = 18;
constexpr char kLabels[] =
    "Log:              Batch file:       Marker:           Not found:        Deciding line:    "
    "Number found:     Number stamped:   Batch line now:   Batch line after: Lines dropped:    "
    "Rewrite:          ";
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
    kDroppedRow,
    kRewriteRow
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

// How the batch file would be written: a stop at any moment leaves it whole
// only by a new file.
void WriteRewriteWay(RewriteWay way) {
    WriteLabel(kRewriteRow);
    switch (way) {
        case RewriteWay::NewFile:
            Write(Stream::Output, Literal("a new file beside it takes its place"));
            break;
        case RewriteWay::Device:
            Write(Stream::Output, Literal("in place: the batch file is a device"));
            break;
        case RewriteWay::NoRoomForCopy:
            Write(Stream::Output, Literal("in place: the disk has no room for a second copy"));
            break;
        case RewriteWay::NoNewFile:
            Write(Stream::Output, Literal("in place: no new file can be made beside it"));
            break;
        case RewriteWay::OtherLinks:
            Write(Stream::Output, Literal("in place: the batch file has other links"));
            break;
        case RewriteWay::OtherOwner:
            Write(Stream::Output, Literal("in place: another user or group owns the batch file"));
            break;
        case RewriteWay::ClosedDirectory:
            Write(Stream::Output, Literal("in place: its directory cannot be written"));
            break;
    }
    EndLine();
}

}  // namespace

void ShowTrialStart() {
    Write(Stream::Output, Literal("KESTRUM trial run: nothing is written.\n"));
}

void ShowConfiguration(const Settings& settings) {
    ShowRow(kLogRow, View(settings.logPath));
    ShowRow(kBatchFileRow, View(settings.batchPath));
    ShowRow(kMarkerRow, View(settings.marker));
}

// The name as the check handed it to the system: its first bytes only.
void ShowNotFound(TextView what, TextView name) {
    WriteLabel(kNotFoundRow);
    Write(Stream::Output, what);
    Write(Stream::Output, Literal(", looked for as "));
    uint16_t probed = OsProbedNameLimit();
    WriteShown(Stream::Output, {name.bytes, name.length < probed ? name.length : probed});
    EndLine();
}

void NoteDecidingLine(TrialNotes& trial, TextView line, uint32_t lineNumber, TextView numberWord) {
    trial.decidingLineNumber = lineNumber;
    trial.decidingLineLength = line.length;
    CopyBytes(trial.decidingLine, line.bytes,
              line.length < TrialNotes::kLineShown ? line.length : TrialNotes::kLineShown);
    trial.numberFoundLength = numberWord.length;
    CopyBytes(trial.numberFound, numberWord.bytes, numberWord.length < kNumberWidth ? numberWord.length : kNumberWidth);
}

void ShowTrialRun(const TrialNotes& trial, const StampShown& stamped) {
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
    WriteShown(Stream::Output, stamped.number);
    WriteVerdict(stamped.verdict);
    EndLine();
    ShowRow(kNowRow, {stamped.batchLine.bytes, stamped.lineAsRead});
    ShowRow(kAfterRow, stamped.batchLine);
    WriteLinesDropped(stamped.linesDropped);
    WriteRewriteWay(stamped.way);
}
