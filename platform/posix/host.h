// What the POSIX files of the DOS services share.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"

// Replies, recording the extended error that 59h reports next, and for a
// failure the host's own words for it (OsExplainFailure).
DosReply Done(uint16_t value);
DosReply Failed(uint16_t code, uint16_t extended);
inline DosReply Failed(uint16_t code) {
    return Failed(code, code);
}
// The file a file service works on, named in the host's words for its
// failure: the path it resolved a name to, or the one a handle was opened by.
// A closing or a deletion, which may clear up after a failure before the
// report, names its own failure only where no other is noted.
enum class Work : uint8_t { Service, Clearing };
void WorkOn(const char* path, Work work = Work::Service);
void WorkOnHandle(uint16_t handle, Work work = Work::Service);
void KeepHandlePath(uint16_t handle, const char* path);
void ForgetHandlePath(uint16_t handle);
// A failure in the host's words: what failed and its errno; the file worked
// on, for one that no refusal reports (a short count).
void NoteFailure(const char* what, int error);
void NoteWorkFailure(int error);
// A device error goes where DOS sends it: to the handler in the critical-error
// vector, which either abandons the call (the run's handler) or marks the
// error and ignores it (the probe's).
DosReply CriticalError(uint8_t code, bool characterDevice);
// The reply for a failed host call.
DosReply FromErrno(int error, bool characterDevice);

// Where a DOS name lies on the host. Drive C: is the root and the current
// drive; "\" and "/" both separate components, and a component without an
// exact match matches an entry that differs only in case. NUL and CON name
// devices in any directory, with or without an extension.
enum class HostNameKind : uint8_t { File, NullDevice, ConsoleDevice };
struct HostName {
    HostNameKind kind;
    char path[4096];
};
// 0, or DOS error 2 (the last component is missing; `path` then names where it
// would be made) or 3 (a directory on the way is missing, or the drive is not
// C:).
uint16_t ResolveDosName(const char* dosName, HostName& name, Work work = Work::Service);

// The arguments the process was started with (argv[0] its name), for
// OsCommandWord.
void HoldArguments(int count, char** arguments);

// Until the run first changes a file, a break key (SIGINT), SIGTERM or a
// hangup (SIGHUP) ends it: a run that waits for a log that may never deliver
// (a FIFO without a writer, an idle device) can be stopped, with nothing
// changed. From the first change on, nothing interrupts the run: the file
// service calls this before it creates or writes a file.
void HoldBreakKeys();
// The terminal as it was before the key wait changed it; safe in a signal
// handler.
void PutBackTerminal();
// What the console output has gathered, written out (at every end).
void WriteOutConsole();
