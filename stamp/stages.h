// The stages of a run, in the order the run calls them.
#pragma once

#include <stdint.h>

#include "support/text.h"

// The name of the configuration file, in the current directory.
extern const char kConfigurationName[12];

// KESTRUM.CFG into LogPath, BatchPath and MarkerText.
void ReadConfiguration();
// The log into CallerNumber: the number reported after the last ring.
void ScanLog();
// The batch file's first line, extended with BBS and the number, rewritten as
// its only line.
void StampBatchFile();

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

// A trial run: the scan notes the line that decided; the stamping shows,
// instead of rewriting the batch file, what it read and what it would write.
// `lineAsRead` is how much of BatchLine the batch file gave, before the
// stamping extended it.
void NoteDecidingLine(uint32_t lineNumber);
void NoteNumberFound();

// Whether the number the scan found is stamped, or why not.
enum class NumberVerdict : uint8_t { Number, ForeignCharacter, OptionOrPath, DeviceName };
NumberVerdict JudgeNumber(TextView number);

void ShowTrialRun(uint16_t lineAsRead, NumberVerdict verdict);

// The program: every step of the run, then its end.
[[noreturn]] void RunProgram();
