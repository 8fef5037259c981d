// What DOS answers the run's questions with: its version, whether a failure
// was a sharing or lock violation, and the error number each refusal and each
// critical error becomes. The numbers come from one table, the one the README
// gives by error number. Nothing here ends the run.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"

// The version DOS reported at start.
extern DosVersion RunningDosVersion;

// From DOS 3 on: sharing modes, the extended error (59h) and making a file
// only where none exists (5Bh).
inline bool HasDos3Services() {
    return RunningDosVersion.major >= 3;
}

// From DOS 3 on: whether DOS reports the last failure as a sharing or a lock
// violation (extended error 20h or 21h). Before DOS 3 there are none.
bool SharingViolationReported();

// The failures the table tells apart: calls that DOS refused, and critical
// errors by the kind of device they struck.
enum class DosFailure : uint8_t {
    OpenToRead,         // 3Dh for reading
    OpenToWrite,        // 3Dh for writing, after a missing file was made
    Create,             // 3Ch of a missing file to be written
    CloseCreated,       // 3Eh of that file's new handle
    DiskTransfer,       // 3Fh, 40h or 3Eh on a disk file
    DeviceTransfer,     // 3Fh, 40h, 3Eh or 06h on a character device
    DeviceInformation,  // 4400h of a file just opened
    RawMode,            // 4401h of a character device just opened
    Move,               // 4200h or 4202h
    Replace,            // 41h or 56h of a rewrite's files
    CriticalOnDisk,
    CriticalOnCharacterDevice,
};

// The error number of a call that DOS refused (carry set) with `dosCode`. It
// may ask DOS for the extended error, so it comes before any other call.
uint16_t RefusalErrorNumber(DosFailure failure, uint16_t dosCode);

// The error number of a critical error that abandoned a call; `sharingViolation`:
// DOS reported a sharing or lock violation for it.
uint16_t CriticalErrorNumber(CriticalErrorReport report, bool sharingViolation);
