#include "stamp/configuration.h"

#include "stamp/program_values.h"
#include "support/files/text_files.h"
#include "support/text/bytes.h"

const char kConfigurationName[12] = "KESTRUM.CFG";

namespace {

// What an editor that saves UTF-8 (Notepad) may put before the first line.
constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

void DropByteOrderMark(Text& line) {
    TextView first = View(line);
    if (first.length < sizeof(kByteOrderMark) || !SameBytes(first.bytes, kByteOrderMark, sizeof(kByteOrderMark)))
        return;
    AssignPart(line, line, sizeof(kByteOrderMark) + 1, static_cast<uint16_t>(first.length - sizeof(kByteOrderMark)));
}

}  // namespace

// Three lines, read without an end test between them: a file of fewer lines
// ends the run with error 62 at the first missing one. A byte-order mark at
// the file's start is no part of the first.
void ReadConfiguration(Settings& settings, bool trial) {
    OpenFile(Literal(kConfigurationName), kConfigurationFile, OpenMode::ForReading);
    if (trial) NameLinesInReports(kConfigurationFile, Literal(kConfigurationName));
    ReadLine(kConfigurationFile, settings.logPath);
    DropByteOrderMark(settings.logPath);
    ReadLine(kConfigurationFile, settings.batchPath);
    ReadLine(kConfigurationFile, settings.marker);
    CloseFile(kConfigurationFile);
}
