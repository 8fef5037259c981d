// The existence probe: whether a named file can be opened for reading, asked
// quietly. It prints nothing, raises no fatal error and lets no critical
// error reach a prompt. Beside it, the opening to read another program's
// log, which the probe and the file service share.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"
#include "support/text/text.h"

// How a file is opened to be read: by one opening in deny-none mode (in
// compatibility mode before DOS 3), or as a file its writer may hold open in
// any sharing mode (OpenToReadAsHeld).
enum class Opening : uint8_t { Plain, AsHeld };

// Whether the file could be opened; a file held so that no opening can read
// it counts as found when opened AsHeld, so that its opening ends the run
// with the sharing report. A name longer than OsProbedNameLimit bytes is
// probed by its first OsProbedNameLimit (79 on DOS).
bool FileExists(TextView name, Opening opening = Opening::Plain);

// An opening to read that the sharing mode another program holds the file
// in refuses only where no opening could read it: deny-none, and where DOS
// refuses that for sharing, compatibility mode, a critical error there
// counting as a refusal. Refused both ways, the reply's code is the sharing
// violation (20h) itself. Before DOS 3, one opening in compatibility mode.
DosReply OpenToReadAsHeld(const char* name);

// The body that the platform's entry for the probe's critical-error handler
// calls: it marks the error and answers "ignore" (0).
extern "C" uint8_t ProbeCriticalError(uint8_t code);
