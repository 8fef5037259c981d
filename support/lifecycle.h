// What the program does before its first step and at every end.
#pragma once

#include <stdint.h>

#include "support/os.h"

// The version DOS reported at start.
extern DosVersion RunningDosVersion;

// Support state as at start; the version check (below 2.10 no work is done;
// under DOS 1 the program ends at once); the console test; break checking
// switched off; the program's interrupt handlers installed.
void PrepareRun();

// From DOS 3 on: whether DOS reports the last failure as a sharing or a lock
// violation (extended error 20h or 21h). Before DOS 3 there are none.
bool SharingViolationReported();

// Puts back break checking and the interrupt handlers replaced at start.
void PutBackStart();

// Every end but the fatal report's: open files closed with their pending output
// written, the start put back, the process ended with `status`.
[[noreturn]] void EndRun(uint8_t status);
