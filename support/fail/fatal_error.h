// The fatal end: every failure a support service meets ends the run here.
// This room stands below every service that can fail, so the steps of the
// end that belong to the rooms above it (the report and the key prompt,
// closing the files, putting back what the start changed) are given to it by
// those rooms when the run is prepared, as an interpreter is given its
// error handler. A step not given is left out: a room tested alone ends with
// the steps of the rooms linked beside it.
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

// A step of the fatal end, which raises no error: the run is ending already.
using FatalEndStep = void (*)();
// The report of `errorNumber`, struck at `failingCall`.
using FatalReportStep = void (*)(uint16_t errorNumber, const void* failingCall);

// Given by the file service: every open file closed with its pending output
// written; after a critical error, the files caught being opened or closed
// let go of first.
void GiveFatalEndFileSteps(FatalEndStep closeOpenFiles, FatalEndStep releaseFilesInTransition);
// Given by the run: the report; the key prompt, made after the files are
// closed; the start put back, the last step before the process ends.
void GiveFatalEndRunSteps(FatalReportStep report, FatalEndStep promptForKey, FatalEndStep putBackStart);

// The report, the open files closed, the key prompt, the start put back, and
// the process ended with status 255.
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

// For a process that runs the core more than once (the tests): no call
// noted, no end under way, no step given, as the loader leaves them. A real
// run starts so and never calls it.
void ResetFatalEnd();
