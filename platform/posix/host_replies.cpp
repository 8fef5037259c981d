#include <errno.h>

#include "platform/posix/host.h"
#include "support/dos_facts.h"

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
            return Failed(kDosGeneralFailure);
    }
}
