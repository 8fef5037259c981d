#include <errno.h>

#include "platform/posix/host.h"
#include "support/dos/dos_facts.h"

namespace {
uint16_t LastExtendedError;
}

DosReply Done(uint16_t value) {
    return DoneReply(value);
}

DosReply Failed(uint16_t code, uint16_t extended) {
    LastExtendedError = extended;
    return RefusedReply(code);
}

uint16_t OsGetExtendedError() {
    return LastExtendedError;
}

DosReply CriticalError(uint8_t code, bool characterDevice) {
    return StruckByCriticalError(OsReadVectorTable(kCriticalErrorInterrupt), code, characterDevice, LastExtendedError);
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
        case EBADF:
            return Failed(kDosInvalidHandle);
        case EROFS:
            return CriticalError(kCriticalWriteProtected, characterDevice);
        case ENOMEDIUM:
        case ENXIO:
            return CriticalError(kCriticalNotReady, characterDevice);
        case EMEDIUMTYPE:
            return CriticalError(kCriticalUnknownMedia, characterDevice);
        case EIO:
        case ENODEV:
            return CriticalError(kCriticalGeneralFailure, characterDevice);
        default:
            return Failed(kDosGeneralFailure);
    }
}
