#include "stamp/program_values.h"

#include "support/files/text_files.h"
#include "support/run/lifecycle.h"

Text LogPath;
Text BatchPath;
Text MarkerText;
Text LogLine;
Text CallerNumber;
Text BatchLine;

// The text values are reset with the text memory.
void StartAfresh() {
    ResetTextMemory();
    ForgetOpenFiles();
    ResetRun();
}
