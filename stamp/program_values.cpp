#include "stamp/program_values.h"

int16_t ProbeFlag;
Text LogPath;
Text BatchPath;
Text MarkerText;
Text LogLine;
Text CallerNumber;
Text BatchLine;
