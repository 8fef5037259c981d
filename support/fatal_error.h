// The fatal error report: every failure of a support operation ends here.
#pragma once

#include <stdint.h>

#include "support/os.h"

// The return address of the latest call from the program's own code into a
// support operation: the error location of a report.
extern const void* FailingCall;

// Each support operation the program calls notes where it was called from.
#define NOTE_FAILING_CALL() (FailingCall = __builtin_return_address(0))

// The number of the error being reported (0 until then).
extern uint16_t ReportedError;

// Writes the report, closes the open files, waits for a key at the console,
// puts back what the start changed and ends the process with status 255.
[[noreturn]] void FatalError(uint16_t errorNumber);

// The run's answer to a critical device error that abandoned a call.
[[noreturn]] void RaiseCriticalError(CriticalErrorReport report);

// The report line for an error number, as the report writes it.
struct ReportLine {
    uint8_t bytes[20];
    uint16_t length;
};
ReportLine ReportLineFor(uint16_t errorNumber);

// No report under way and no call noted, as at start.
void ResetFatalError();
