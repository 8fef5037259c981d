// The stages of a run, in the order the run calls them.
#pragma once

#include <stdint.h>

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
// the version, or a trial run. The first word that is a switch decides.
enum class RunKind : uint8_t { Stamp, Help, Version, Trial };
RunKind RequestedRun();
void ShowHelp();
void ShowVersion();

// A trial run: the scan notes the line that decided; the stamping shows,
// instead of rewriting the batch file, what it read and what it would write.
// `lineAsRead` is how much of BatchLine the batch file gave, before the
// stamping extended it.
void NoteDecidingLine(uint32_t lineNumber);
void NoteNumberFound();
void ShowTrialRun(uint16_t lineAsRead);

// The program: every step of the run, then its end.
[[noreturn]] void RunProgram();
