#include "stamp/program_values.h"

bool ProbeFlag;
Text LogPath;
Text BatchPath;
Text MarkerText;
Text LogLine;
Text CallerNumber;
Text BatchLine;

// The text values are reset with the text memory.
void ResetProgramValues() {
    ProbeFlag = false;
}
