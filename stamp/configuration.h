// KESTRUM.CFG and what it gives the run.
#pragma once

#include "support/text/text.h"

// The name of the configuration file, in the current directory.
extern const char kConfigurationName[12];

// Its three lines, as the run keeps them (static storage, as every Text).
struct Settings {
    Text logPath;
    Text batchPath;
    Text marker;  // no " BBS" is added where it stands in the batch line
};

// KESTRUM.CFG into `settings`. A trial run (`trial`) names the file in a
// report of a line too long.
void ReadConfiguration(Settings& settings, bool trial);
