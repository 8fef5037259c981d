// The command line's switches.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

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
