// The values the run and its stages share, empty or 0 at start.
#pragma once

#include <stdint.h>

#include "support/text.h"

extern int16_t ProbeFlag;  // each existence check's answer: -1 found, 0 not
extern Text LogPath;       // configuration line 1
extern Text BatchPath;     // configuration line 2
extern Text MarkerText;    // configuration line 3
extern Text LogLine;       // the log line under examination
extern Text CallerNumber;  // the number of the most recent caller
extern Text BatchLine;     // the batch file's first line, then the stamped line

// The file numbers of the three files.
constexpr uint16_t kLogFile = 1;
constexpr uint16_t kBatchFile = 2;
constexpr uint16_t kConfigurationFile = 3;
