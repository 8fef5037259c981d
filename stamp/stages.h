// The stages of a run, in the order the run calls them.
#pragma once

#include <stdint.h>

#include "stamp/program_values.h"
#include "support/text/text.h"

// The name of the configuration file, in the current directory.
extern const char kConfigurationName[12];

// What a trial run notes on its way, to show at its end, kept outside the
// text memory so that a trial needs no more of it than a run: the start of
// the last log line that held a keyword, its length and its number in the log
// (0: none), and the number as the scan left it.
struct TrialNotes {
    static constexpr uint16_t kLineShown = 100;
    uint8_t decidingLine[kLineShown];
    uint16_t decidingLineLength;
    uint32_t decidingLineNumber;
    uint8_t numberFound[kNumberWidth];
    uint16_t numberFoundLength;
};

// KESTRUM.CFG into LogPath, BatchPath and MarkerText.
void ReadConfiguration(const TrialNotes* trial);
// The log into CallerNumber: the number reported after the last ring. A trial
// run (`trial` not null) reads every line, to note which one decided.
void ScanLog(TrialNotes* trial);
// The batch file's first line, extended with BBS and the number, rewritten as
// its only line. A trial run shows instead, once every check of the rewrite
// has passed, what it read and what it would write.
void StampBatchFile(TrialNotes* trial);

// What the command line asks for: a run that stamps (no switch), the usage,
// the version, a trial run, or nothing but a refusal. A word that begins with
// "/" or "-" must spell a switch exactly, or it is refused (`refused` then
// names it); the first switch decides. Any other word is ignored, as a BBS may
// pass some, and so is every word after "--".
enum class RunKind : uint8_t { Stamp, Help, Version, Trial, Refused };
RunKind RequestedRun(TextView& refused);
void ShowHelp();
void ShowVersion();
void ShowRefusal(TextView word);

// Whether the number the scan found is stamped, or why not.
enum class NumberVerdict : uint8_t { Number, ForeignCharacter, OptionOrPath, DeviceName };
NumberVerdict JudgeNumber(TextView number);

// The trial's notes, and what it shows: `lineAsRead` is how much of BatchLine
// the batch file gave, before the stamping extended it.
void NoteDecidingLine(TrialNotes& trial, uint32_t lineNumber);
void NoteNumberFound(TrialNotes& trial);
void ShowTrialRun(const TrialNotes& trial, uint16_t lineAsRead, NumberVerdict verdict);

// The program: every step of the run, then its end.
[[noreturn]] void RunProgram();
