// The stages of a run, in the order the run calls them.
#pragma once

// The name of the configuration file, in the current directory.
extern const char kConfigurationName[12];

// KESTRUM.CFG into LogPath, BatchPath and MarkerText.
void ReadConfiguration();
// The log into CallerNumber: the number reported after the last ring.
void ScanLog();
// The batch file's first line, extended with BBS and the number, rewritten as
// its only line.
void StampBatchFile();

// The program: every step of the run, then its end.
[[noreturn]] void RunProgram();
