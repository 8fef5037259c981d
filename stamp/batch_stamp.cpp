#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/text_files.h"

namespace {

// MarkerText counts from column 24 of the batch line on.
constexpr uint16_t kMarkerColumn = 24;
constexpr uint16_t kGroupedLength = 10;
// CR LF, which WriteLine puts after the line.
constexpr uint32_t kLineEndLength = 2;

// Caller ID can be forged with any characters, and the stamped line is run by
// whichever command interpreter the BBS uses, a POSIX shell among them. A
// number passes only when it is one parameter made of what telephone numbers
// are: digits, ASCII letters, "+", "-" and ".". Any other byte, a space or a
// Tab that would split it among them, makes it no telephone number, and it is
// not stamped.
bool IsTelephoneNumber(TextView number) {
    for (uint16_t i = 0; i < number.length; ++i) {
        uint8_t c = number.bytes[i];
        bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '+' ||
                       c == '-' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

// A command interpreter ends a line at an LF as well as at a CR, and the
// reader keeps an LF (and a CR right after one) inside a line. So the line
// stamped is the first line up to its first LF or CR, and the rest is dropped
// as the later lines are; the number can never land on a line of its own.
void CutAtLineEnd() {
    TextView line = View(BatchLine);
    uint16_t end = 0;
    while (end < line.length && line.bytes[end] != '\n' && line.bytes[end] != '\r') ++end;
    if (end < line.length) AssignPart(BatchLine, BatchLine, 1, end);
}

// Ten characters, whatever they are, become AAA-BBB-CCCC.
void GroupNumber() {
    TextView number = View(CallerNumber);
    uint8_t grouped[kGroupedLength + 2];
    uint8_t length = 0;
    for (uint16_t i = 0; i < kGroupedLength; ++i) {
        if (i == 3 || i == 6) grouped[length++] = '-';
        grouped[length++] = number.bytes[i];
    }
    Assign(CallerNumber, TextView{grouped, length});
}

}  // namespace

// The batch file is closed while the new line is built, and opened again only
// once it is complete, so a failure to build it leaves the file as it was. A
// trial run shows the line instead, once every check a run makes has passed.
void StampBatchFile() {
    OpenFile(View(BatchPath), kBatchFile, OpenMode::ForReading);
    ReadLine(kBatchFile, BatchLine);
    uint32_t heldBytes = LengthOfFile(kBatchFile);
    CloseFile(kBatchFile);
    CutAtLineEnd();
    uint16_t lineAsRead = View(BatchLine).length;

    if (!HoldsFrom(View(BatchLine), View(MarkerText), kMarkerColumn)) Append(BatchLine, Literal(" BBS"));
    if (TrialRun) NoteNumberFound();
    if (!IsTelephoneNumber(View(CallerNumber))) Clear(CallerNumber);
    if (View(CallerNumber).length == kGroupedLength) GroupNumber();
    Append(BatchLine, Literal(" "));
    Append(BatchLine, CallerNumber);

    // A disk that fills during the rewrite would keep only the start of the
    // line: a disk already too full leaves the file as it was.
    RequireRoomToRewrite(View(BatchPath), heldBytes, View(BatchLine).length + kLineEndLength);
    if (TrialRun) {
        ShowTrialRun(lineAsRead);
        return;
    }
    OpenFile(View(BatchPath), kBatchFile, OpenMode::ForWriting);
    WriteLine(kBatchFile, View(BatchLine));
    CloseFile(kBatchFile);
}
