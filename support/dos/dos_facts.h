// What MS-DOS itself does, for the layers that stand in for it: the host
// layer and the simulated DOS of the tests. The DOS layer gets these answers
// from DOS.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"

inline bool SameVector(DosVector a, DosVector b) {
    return a.segment == b.segment && a.offset == b.offset;
}

// A service's answers: done with a value, or refused (carry set) with a code.
constexpr DosReply DoneReply(uint16_t value) {
    return {value, false, false, {}};
}
constexpr DosReply RefusedReply(uint16_t code) {
    return {code, true, false, {}};
}

// Device-information words (4400h): the console, NUL, another character
// device, and a file (or a pipe) on drive C:.
constexpr uint16_t kConsoleDeviceWord = 0x80D3;
constexpr uint16_t kNulDeviceWord = 0x8084;
constexpr uint16_t kCharacterDeviceWord = 0x80C0;
constexpr uint16_t kDiskFileDeviceWord = 0x0002;

// What 59h reports after a critical error: 13h plus the error's code.
constexpr uint16_t CriticalExtendedError(uint8_t code) {
    return static_cast<uint16_t>(0x13 + code);
}

// A device error during a service, as DOS meets it: the handler in the
// critical-error vector decides. The run's own abandons the call. The
// probe's marks the error and answers "ignore", after which DOS fails the
// call, as it does under a handler of its own; the layer calls the probe's
// body itself before it takes this reply (ProbeHandlerIn). `extended`
// becomes what 59h reports next.
inline bool ProbeHandlerIn(DosVector handler) {
    return SameVector(handler, OsHandlerEntry(ProgramHandler::ProbeCriticalError));
}
inline DosReply StruckByCriticalError(DosVector handler, uint8_t code, bool characterDevice, uint16_t& extended) {
    extended = CriticalExtendedError(code);
    if (SameVector(handler, OsHandlerEntry(ProgramHandler::CriticalError)))
        return {0, false, true, {code, characterDevice}};
    return RefusedReply(kDosGeneralFailure);
}
