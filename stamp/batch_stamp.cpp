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
// whichever command interpreter the BBS uses, a POSIX shell among them. Only
// what a telephone number or a caller's name is made of passes: digits, ASCII
// letters, space, Tab, "+", "-" and ".". Any other byte makes the number no
// telephone number, and it is not stamped.
bool IsTelephoneNumber(TextView number) {
    for (uint16_t i = 0; i < number.length; ++i) {
        uint8_t c = number.bytes[i];
        bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
                       c == '\t' || c == '+' || c == '-' || c == '.';
        if (!allowed) return false;
    }
    return true;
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
// once it is complete, so a failure to build it leaves the file as it was.
void StampBatchFile() {
    OpenFile(View(BatchPath), kBatchFile, OpenMode::ForReading);
    ReadLine(kBatchFile, BatchLine);
    uint32_t heldBytes = LengthOfFile(kBatchFile);
    CloseFile(kBatchFile);

    if (!HoldsFrom(View(BatchLine), View(MarkerText), kMarkerColumn)) Append(BatchLine, Literal(" BBS"));
    if (!IsTelephoneNumber(View(CallerNumber))) Clear(CallerNumber);
    if (View(CallerNumber).length == kGroupedLength) GroupNumber();
    Append(BatchLine, Literal(" "));
    Append(BatchLine, CallerNumber);

    // A disk that fills during the rewrite would keep only the start of the
    // line: a disk already too full leaves the file as it was.
    RequireRoomToRewrite(View(BatchPath), heldBytes, View(BatchLine).length + kLineEndLength);
    OpenFile(View(BatchPath), kBatchFile, OpenMode::ForWriting);
    WriteLine(kBatchFile, View(BatchLine));
    CloseFile(kBatchFile);
}
