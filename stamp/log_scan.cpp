#include "stamp/log_scan.h"

#include "stamp/program_values.h"
#include "support/files/text_files.h"
#include "support/passing/deciding_lines.h"

namespace {

// A keyword counts from kKeywordColumn on where it begins a word, so that a
// caller's name (SPRINGFIELD, HERRING) or another report (DDN_NMBR, the
// number dialled) holds none.
constexpr char kRing[] = "RING";
constexpr char kNumber[] = "NMBR";

// The word after the NMBR that begins at column `keyword`, past the spaces,
// one "=" or ":" and the spaces after it: the bytes up to the next space or
// the line's end, a Tab among them.
TextView NumberWordAfter(TextView line, uint16_t keyword) {
    uint16_t at = static_cast<uint16_t>(keyword - 1 + sizeof(kNumber) - 1);
    while (at < line.length && line.bytes[at] == ' ') ++at;
    if (at < line.length && (line.bytes[at] == '=' || line.bytes[at] == ':')) ++at;
    while (at < line.length && line.bytes[at] == ' ') ++at;
    uint16_t end = at;
    while (end < line.length && line.bytes[end] != ' ') ++end;
    return {line.bytes + at, static_cast<uint16_t>(end - at)};
}

// The word of `line` becomes the number; a report that holds none, or a word
// too long to be a number, leaves none.
NumberVerdict TakeNumber(const Text& line, TextView word, Text& number) {
    if (word.length > kNumberWidth) {
        Clear(number);
        return NumberVerdict::TooLong;
    }
    auto column = static_cast<uint16_t>(word.bytes - View(line).bytes + 1);
    AssignPart(number, line, column, word.length);
    return word.length == 0 ? NumberVerdict::EmptyReport : NumberVerdict::Number;
}

}  // namespace

// The last line that holds either keyword decides: a ring report empties the
// number, a number report sets it, and a line with both sets it. So lines that
// cannot change the outcome are passed over unread, the room the number may
// still take kept for it. A trial run passes over them as a run does; the
// lines are counted for it, so that it tells which decided.
NumberVerdict ScanLog(const Text& logPath, Text& line, Text& number, TrialNotes* trial) {
    const DecidingWords keywords{Literal(kRing), Literal(kNumber), kKeywordColumn};
    NumberVerdict found = NumberVerdict::NoReport;
    PassingState passing{};
    OpenFile(View(logPath), kLogFile, OpenMode::ForReading, FileKind::Log);
    if (trial != nullptr) NameLinesInReports(kLogFile, View(logPath));
    for (;;) {
        bool read = SkipToDecidingLines(kLogFile, passing, keywords, line, kNumberWidth);
        if (!read) {
            if (AtEnd(kLogFile)) break;
            ReadLine(kLogFile, line);
        }
        WordColumns at = WordsIn(keywords, View(line));
        if (at.first == 0 && at.second == 0) continue;
        if (at.first != 0) {
            Clear(number);
            found = NumberVerdict::RingLast;
        }
        TextView word = at.second != 0 ? NumberWordAfter(View(line), at.second) : TextView{};
        if (trial != nullptr) NoteDecidingLine(*trial, View(line), LinesRead(kLogFile), word);
        if (at.second != 0) found = TakeNumber(line, word, number);
    }
    CloseFile(kLogFile);
    return found;
}
