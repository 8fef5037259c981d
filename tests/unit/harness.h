// Running the core on the simulated DOS.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include "tests/case_name.h"
#include "tests/report_text.h"
#include "tests/sim/sim_dos.h"

// The whole program; returns its exit status.
int RunProgramOnSim();
// `body` after the start preparations; the exit status, or -1 when it returned.
int RunAfterStart(const std::function<void()>& body);
// The error the run's report names (0 for none; see ReportedNumberIn).
int ReportedNumber();

// "\r\nError 62 occurred in module KESTRUM  at address " with the location
// cut off, as standard output holds it after a report.
std::string ReportWithoutLocation(const std::string& output);
