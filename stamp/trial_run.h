// What a trial run notes on its way and shows.
#pragma once

#include <stdint.h>

#include "stamp/configuration.h"
#include "stamp/number_verdict.h"
#include "stamp/program_values.h"
#include "support/files/text_files.h"
#include "support/text/text.h"

// What a trial run notes on its way, to show at its end, kept outside the
// text memory so that a trial needs no more of it than a run: the start of
// the last log line that held a keyword, its length and its number in the log
// (0: none), and the start of the number word that line gave, and its length.
struct TrialNotes {
    static constexpr uint16_t kLineShown = 100;
    uint8_t decidingLine[kLineShown];
    uint16_t decidingLineLength;
    uint32_t decidingLineNumber;
    uint8_t numberFound[kNumberWidth];
    uint16_t numberFoundLength;
};

// What the stamping read and would write: the batch line as it would be
// written, how much of it the batch file gave (before the stamping extended
// it), the number as it would be stamped and the verdict on it, how many
// lines follow the first (or kLinesNotCounted) and how the rewrite would
// write the file.
struct StampShown {
    TextView batchLine;
    uint16_t lineAsRead;
    TextView number;
    NumberVerdict verdict;
    uint32_t linesDropped;
    RewriteWay way;
};

// The trial's first line; the configuration once it is read; a file not
// found and the name it was looked for by; the log's deciding line noted as
// the scan meets it; and at the end what decided and what would be written.
void ShowTrialStart();
void ShowConfiguration(const Settings& settings);
void ShowNotFound(TextView what, TextView name);
void NoteDecidingLine(TrialNotes& trial, TextView line, uint32_t lineNumber, TextView numberWord);
void ShowTrialRun(const TrialNotes& trial, const StampShown& stamped);
