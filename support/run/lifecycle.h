// How a run starts and how it ends: the one place that knows both. Every end
// (the normal one, the missing-file ends and the fatal end) closes the open
// files and puts back what the start changed; the start gives the fatal end
// its steps.
#pragma once

#include <stdint.h>

// The version check (below 2.10 no work is done; under DOS 1 the program ends
// at once); the fatal end's steps given; the console test; break checking
// switched off; the program's interrupt handlers installed.
void PrepareRun();

// A trial run: the fatal end waits for no key, even at the console.
void TurnOffKeyPrompt();

// Every end but the fatal one: open files closed with their pending output
// written, the start put back, the process ended with `status`.
[[noreturn]] void EndRun(uint8_t status);

// For a process that runs the core more than once (the tests): nothing of
// the start saved, the key prompt on, as the loader leaves them. A real run
// starts so and never calls it.
void ResetRun();
