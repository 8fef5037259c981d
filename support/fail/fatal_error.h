// The fatal end, as the services see it. Every failure a support service
// meets ends the run here. This is the one step against the direction of the
// support's dependencies: the services sit below the lifecycle (support/
// lifecycle.cpp, which defines all of this), yet a service that fails must
// end the run, which only the lifecycle knows how to do.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"
#include "support/fail/dos_answers.h"
#include "support/fail/entry_point.h"

// The return address of the latest call from the program's own code into a
// support operation: the error location of a report.
extern const void* FailingCall;

// The first step of an ENTRY_POINT (support/fail/entry_point.h).
#define NOTE_FAILING_CALL() (FailingCall = __builtin_return_address(0))

// Writes the report, closes the open files, waits for a key at the console,
// puts back what the start changed and ends the process with status 255.
[[noreturn]] void FatalError(uint16_t errorNumber);

// The run's answer to a critical device error that abandoned a call.
[[noreturn]] void RaiseCriticalError(CriticalErrorReport report);

// Every reply of a service that can fail passes through one of these two,
// before its carry flag (`failed`) is looked at. A call that a critical
// error abandoned ends the run the critical error's way.
void EndRunIfAbandoned(const DosReply& reply);
// So does that one; a call DOS refused ends it with the number the error
// table gives it.
void RequireDone(const DosReply& reply, DosFailure failure);
