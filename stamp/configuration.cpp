#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/files/text_files.h"

const char kConfigurationName[12] = "KESTRUM.CFG";

// Three lines, read without an end test between them: a file of fewer lines
// ends the run with error 62 at the first missing one.
void ReadConfiguration(const TrialNotes* trial) {
    OpenFile(Literal(kConfigurationName), kConfigurationFile, OpenMode::ForReading);
    if (trial != nullptr) NameLinesInReports(kConfigurationFile, Literal(kConfigurationName));
    ReadLine(kConfigurationFile, LogPath);
    ReadLine(kConfigurationFile, BatchPath);
    ReadLine(kConfigurationFile, MarkerText);
    CloseFile(kConfigurationFile);
}
