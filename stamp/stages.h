// The stages of a run, in the order the run calls them.
#pragma once

#include <stdint.h>

#include "stamp/program_values.h"
#include "support/files/text_files.h"
#include "support/text/text.h"

// The name of the configuration file, in the current directory.
extern const char kConfigurationName[12];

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

// Whether the batch line gets a number, or why not: what the log's deciding
// line gave, then what the number rule makes of a number.
enum class NumberVerdict : uint8_t {
    Number,
    NoReport,          // no line holds either keyword
    RingLast,          // a ring report decides
    EmptyReport,       // the number report holds no word
    TooLong,           // its word is longer than kNumberWidth
    ForeignCharacter,  // refused by the number rule, as are the two below
    OptionOrPath,
    DeviceName,
};

// KESTRUM.CFG into LogPath, BatchPath and MarkerText.
void ReadConfiguration(const TrialNotes* trial);
// The log into CallerNumber: the number reported after the last ring, and
// what the deciding line gave. A trial run (`trial` not null) notes which
// line decided.
NumberVerdict ScanLog(TrialNotes* trial);
// The batch file's first line, extended with BBS and the number, rewritten as
// its only line; the answer is the scan's `found`, or the number rule's
// verdict on the number. A trial run shows instead, once every check of the
// rewrite has passed, what it read and what it would write.
NumberVerdict StampBatchFile(NumberVerdict found, TrialNotes* trial);

// What the command line asks for: a run that stamps (no switch), the usage,
// the version, a trial run, or nothing but a refusal. A word that begins with
// "/" or "-" must spell a switch exactly, or it is refused (`refused` then
// names it), and "?" alone is the usage too; the first of the usage, version
// and trial switches decides. The status switch may stand with any of them:
// the run's status then tells whether the batch line gets a number. Any other
// word is ignored, as a BBS may pass some, and so is every word after "--".
enum class RunKind : uint8_t { Stamp, Help, Version, Trial, Refused };
struct RunRequest {
    RunKind kind;
    bool statusTellsNumber;
    TextView refused;
};
RunRequest RequestedRun();
void ShowHelp();
void ShowVersion();
void ShowRefusal(TextView word);

// The number rule's verdict on a number the scan found.
NumberVerdict JudgeNumber(TextView number);

// The trial's notes, and what it shows: the configuration once it is read,
// a file not found and the name it was looked for by, and at the end the
// log's deciding line, the number and the batch line; `lineAsRead` is how
// much of BatchLine the batch file gave, before the stamping extended it,
// `linesDropped` how many lines follow it, or kLinesNotCounted, and `way` how
// the rewrite would write it.
void ShowTrialStart();
void ShowConfiguration();
void ShowNotFound(TextView what, TextView name);
void NoteDecidingLine(TrialNotes& trial, uint32_t lineNumber, TextView numberWord);
void ShowTrialRun(const TrialNotes& trial, uint16_t lineAsRead, NumberVerdict verdict, uint32_t linesDropped,
                  RewriteWay way);

// The program: every step of the run, then its end.
[[noreturn]] void RunProgram();
