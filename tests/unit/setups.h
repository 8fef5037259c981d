// Whole runs on the simulated DOS from one setup: KESTRUM.CFG naming FE.LOG
// and BBSBATCH.BAT, and the two files, in C:\ (the current directory), with
// standard output redirected to a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/unit/harness.h"

// Given as the log, it leaves the log missing.
inline const std::string kMissing = "<missing>";

struct Arrangement {
    const char* what;
    std::string log;
    std::string batch;
    std::function<void(sim::Dos&)> arrange = [](sim::Dos&) {};
    std::string marker = "BBS";
};

// A fresh simulated DOS laid out as `setup` says, to be started with `words`.
sim::Dos& Arrange(const Arrangement& setup, const std::vector<std::string>& words);

struct Outcome {
    int status;
    int error;  // the number the report names, 0 for none
    std::string output;
};
Outcome RunWith(const Arrangement& setup, const std::vector<std::string>& words);

// Setups whose runs end in different ways: one stamps, the others meet an
// empty batch file, a missing log, or a failure on the way from reading the
// log to writing the batch file.
std::vector<Arrangement> SetupsOfEveryEnd();
