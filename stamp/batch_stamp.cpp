#include "stamp/batch_stamp.h"

#include "stamp/program_values.h"
#include "support/files/text_files.h"
#include "support/text/device_names.h"

namespace {

constexpr uint16_t kGroupedLength = 10;

bool IsAllowed(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '+' || c == '-' ||
           c == '.';
}

// Ten characters, whatever they are, become AAA-BBB-CCCC.
void GroupNumber(Text& number) {
    TextView digits = View(number);
    uint8_t grouped[kGroupedLength + 2];
    uint8_t length = 0;
    for (uint16_t i = 0; i < kGroupedLength; ++i) {
        if (i == 3 || i == 6) grouped[length++] = '-';
        grouped[length++] = digits.bytes[i];
    }
    Assign(number, TextView{grouped, length});
}

}  // namespace

// Caller ID can be forged with any characters, and the stamped line is run by
// whichever command interpreter the BBS uses, a POSIX shell among them, and
// then by the command on it. A number passes only when it is one parameter
// made of what telephone numbers are: digits, ASCII letters, "+", "-" and ".";
// a space or a Tab would split it, and any other byte is none of those. Nor
// may it begin with "-" or ".", which a command takes for an option or a
// path, or be a name DOS opens as a device.
NumberVerdict JudgeNumber(TextView number) {
    for (uint16_t i = 0; i < number.length; ++i) {
        if (!IsAllowed(number.bytes[i])) return NumberVerdict::ForeignCharacter;
    }
    if (number.length != 0 && (number.bytes[0] == '-' || number.bytes[0] == '.')) return NumberVerdict::OptionOrPath;
    if (DeviceNameOf(number.bytes, number.length) != DeviceName::None) return NumberVerdict::DeviceName;
    return NumberVerdict::Number;
}

// The batch file is closed while the new line is built, and opened again only
// once it is complete, so a failure to build it leaves the file as it was. A
// trial run shows the line instead, once every check a run makes has passed,
// the opening for writing and the room on the disk included.
NumberVerdict StampBatchFile(const Settings& settings, Text& number, NumberVerdict found, Text& line,
                             TrialNotes* trial) {
    OpenFile(View(settings.batchPath), kBatchFile, OpenMode::ForReading);
    if (trial != nullptr) NameLinesInReports(kBatchFile, View(settings.batchPath));
    LineEnd ended = ReadLine(kBatchFile, line);
    uint32_t linesDropped = trial != nullptr ? LinesLeft(kBatchFile) : 0;
    CloseFile(kBatchFile);
    // A host's shells read a line that the file's end ends as one that an LF
    // ends, so it is written back with LF there too.
    bool endedByLineFeed = ended == LineEnd::LineFeed || ended == LineEnd::None;
    LineEnding ending = endedByLineFeed ? LineEnding::AsLineFeedFile : LineEnding::CrLf;
    uint16_t lineAsRead = View(line).length;

    if (!OccursFrom(View(line), View(settings.marker), kMarkerColumn)) Append(line, Literal(" BBS"));
    NumberVerdict verdict = found == NumberVerdict::Number ? JudgeNumber(View(number)) : found;
    if (verdict != NumberVerdict::Number) Clear(number);
    if (View(number).length == kGroupedLength) GroupNumber(number);
    Append(line, Literal(" "));
    Append(line, number);

    RewriteWay way = RewriteWithLine(View(settings.batchPath), kBatchFile, View(line), ending, trial == nullptr);
    if (trial != nullptr) ShowTrialRun(*trial, {View(line), lineAsRead, View(number), verdict, linesDropped, way});
    return verdict;
}
