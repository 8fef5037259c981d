#include <errno.h>

#include "platform/posix/host.h"
#include "support/file_exists.h"

namespace {
uint16_t LastExtendedError;
}

DosReply Done(uint16_t value) {
    return {value, false, false, {}};
}

DosReply Failed(uint16_t code, uint16_t extended) {
    LastExtendedError = extended;
    return {code, true, false, {}};
}

uint16_t OsGetExtendedError() {
    return LastExtendedError;
}

namespace {

bool SameVector(DosVector a, DosVector b) {
    return a.segment == b.segment && a.offset == b.offset;
}

constexpr uint16_t kGeneralFailure = 0x1F;

}  // namespace

DosReply CriticalError(uint8_t code, bool characterDevice) {
    DosVector handler = OsReadVectorTable(kCriticalErrorInterrupt);
    if (SameVector(handler, OsHandlerEntry(ProgramHandler::CriticalError))) {
        LastExtendedError = static_cast<uint16_t>(0x13 + code);
        return {0, false, true, {code, characterDevice}};
    }
    if (SameVector(handler, OsHandlerEntry(ProgramHandler::ProbeCriticalError))) {
        ProbeCriticalError(code);
    }
    // Ignored by the probe, or failed by DOS's own handler.
    return Failed(kGeneralFailure, static_cast<uint16_t>(0x13 + code));
}

DosReply FromErrno(int error, bool characterDevice) {
    switch (error) {
        case ENOENT:
            return Failed(kDosFileNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return Failed(kDosPathNotFound);
        case EMFILE:
        case ENFILE:
            return Failed(kDosTooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EISDIR:
        case ETXTBSY:
            return Failed(kDosAccessDenied);
        case EWOULDBLOCK:
            return Failed(kDosAccessDenied, kDosSharingViolation);
        case EBADF:
            return Failed(6);
        case EROFS:
            return CriticalError(0x00, characterDevice);
        case ENOMEDIUM:
        case ENXIO:
            return CriticalError(0x02, characterDevice);
        case EMEDIUMTYPE:
            return CriticalError(0x07, characterDevice);
        case EIO:
        case ENODEV:
            return CriticalError(0x0C, characterDevice);
        default:
            return Failed(kGeneralFailure);
    }
}
