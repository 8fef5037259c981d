// The columns, widths and file numbers the run and its stages share.
#pragma once

#include <stdint.h>

// Columns 1 to 25 of a log line are the log's own prefix; the modem's text,
// and so a keyword, counts from this column on.
constexpr uint16_t kKeywordColumn = 26;
// A number report's number is one word of at most this many characters; a
// longer word is no number.
constexpr uint16_t kNumberWidth = 20;
// The marker counts from this column of the batch line on.
constexpr uint16_t kMarkerColumn = 24;

// The file numbers of the three files.
constexpr uint16_t kLogFile = 1;
constexpr uint16_t kBatchFile = 2;
constexpr uint16_t kConfigurationFile = 3;

// For a process that runs the core more than once (the tests): the core as a
// fresh process has it, each support room's state put back by its own reset,
// from the lowest room up, the program's text values with the text memory. A
// real run starts so and never calls it.
void StartAfresh();
