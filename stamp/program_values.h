// The values the run and its stages share, empty or 0 at start.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

extern Text LogPath;       // configuration line 1
extern Text BatchPath;     // configuration line 2
extern Text MarkerText;    // configuration line 3
extern Text LogLine;       // the log line under examination
extern Text CallerNumber;  // the number of the most recent caller
extern Text BatchLine;     // the batch file's first line, then the stamped line

// Columns 1 to 25 of a log line are the log's own prefix; the modem's text,
// and so a keyword, counts from this column on.
constexpr uint16_t kKeywordColumn = 26;
// A number report's number is one word of at most this many characters; a
// longer word is no number.
constexpr uint16_t kNumberWidth = 20;

// For a process that runs the core more than once (the tests): the core as a
// fresh process has it, each support room's state put back by its own reset,
// from the lowest room up, then the program's values. A real run starts so
// and never calls it.
void StartAfresh();

// The file numbers of the three files.
constexpr uint16_t kLogFile = 1;
constexpr uint16_t kBatchFile = 2;
constexpr uint16_t kConfigurationFile = 3;
