// What the POSIX files of the DOS services share.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"

// Replies, recording the extended error that 59h reports next.
DosReply Done(uint16_t value);
DosReply Failed(uint16_t code, uint16_t extended);
inline DosReply Failed(uint16_t code) {
    return Failed(code, code);
}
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
uint16_t ResolveDosName(const char* dosName, HostName& name);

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
