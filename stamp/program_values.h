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
extern bool TrialRun;      // a trial run: everything read and shown, nothing written

// A number report's number: at most this many characters of the log line.
constexpr uint16_t kNumberWidth = 10;

// What a trial run shows besides those, kept outside the text memory so that
// it needs no more of it than a run: the start of the last line that held a
// keyword, its length and number (0: none), and the number as the scan left it.
constexpr uint16_t kDecidingLineShown = 100;
extern uint8_t DecidingLineStart[kDecidingLineShown];
extern uint16_t DecidingLineLength;
extern uint32_t DecidingLineNumber;
extern uint8_t NumberFound[kNumberWidth];
extern uint16_t NumberFoundLength;

// For a process that runs the program more than once (the tests): the values
// as the loader leaves them. A real run starts so and never calls it.
void ResetProgramValues();

// The file numbers of the three files.
constexpr uint16_t kLogFile = 1;
constexpr uint16_t kBatchFile = 2;
constexpr uint16_t kConfigurationFile = 3;
