#include "stamp/program_values.h"

int16_t ProbeFlag;
Text LogPath;
Text BatchPath;
Text MarkerText;
Text LogLine;
Text CallerNumber;
Text BatchLine;
bool TrialRun;
uint8_t DecidingLineStart[kDecidingLineShown];
uint16_t DecidingLineLength;
uint32_t DecidingLineNumber;
uint8_t NumberFound[kNumberWidth];
uint16_t NumberFoundLength;

// The text values are reset with the text memory.
void ResetProgramValues() {
    ProbeFlag = 0;
    TrialRun = false;
    DecidingLineLength = 0;
    DecidingLineNumber = 0;
    NumberFoundLength = 0;
}
