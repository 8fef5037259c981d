#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/files/text_files.h"
#include "support/passing/deciding_lines.h"

namespace {

// Columns 1 to 25 of a log line are the log's own prefix; the modem's text
// begins at column 26. A number report's number stands in columns 33 to 42.
constexpr uint16_t kKeywordColumn = 26;
constexpr uint16_t kNumberColumn = 33;

void TakeNumberField() {
    AssignPart(CallerNumber, LogLine, kNumberColumn, kNumberWidth);
    TextView field = View(CallerNumber);
    uint16_t end = field.length;
    while (end > 0 && field.bytes[end - 1] == ' ') --end;
    uint16_t start = 0;
    while (start < end && field.bytes[start] == ' ') ++start;
    AssignPart(CallerNumber, CallerNumber, static_cast<uint16_t>(start + 1), static_cast<uint16_t>(end - start));
}

}  // namespace

// The last line that holds either keyword decides: a ring report empties the
// number, a number report sets it, and a line with both sets it. So lines that
// cannot change the outcome are passed over unread, the room the number may
// still take kept for it. A trial run passes over them as a run does; the
// lines are counted for it, so that it tells which decided.
void ScanLog(TrialNotes* trial) {
    TextView ring = Literal("RING");
    TextView number = Literal("NMBR");
    LinePassing passing{};
    OpenFile(View(LogPath), kLogFile, OpenMode::ForReading, CtrlZ::Dropped);
    if (trial != nullptr) NameLinesInReports(kLogFile, View(LogPath));
    for (;;) {
        bool read = SkipToDecidingLines(kLogFile, passing, ring, number, kKeywordColumn, LogLine, kNumberWidth);
        if (!read) {
            if (AtEnd(kLogFile)) break;
            ReadLine(kLogFile, LogLine);
        }
        bool ringReport = HoldsFrom(View(LogLine), ring, kKeywordColumn);
        bool numberReport = HoldsFrom(View(LogLine), number, kKeywordColumn);
        if (ringReport) Clear(CallerNumber);
        if (numberReport) TakeNumberField();
        if (trial != nullptr && (ringReport || numberReport)) NoteDecidingLine(*trial, LinesRead(kLogFile));
    }
    CloseFile(kLogFile);
}
