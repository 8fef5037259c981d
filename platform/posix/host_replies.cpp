// The replies of the host's DOS services, and the host's own words for how
// the latest file service failed, which follow a report: the path it worked
// on and the C library's text for its errno.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "platform/posix/host.h"
#include "support/dos/dos_facts.h"
#include "support/probe/file_exists.h"

namespace {

uint16_t LastExtendedError;

using HostPath = char[sizeof(HostName::path)];
HostPath WorkingPath;
Work WorkUnderWay;
// The latest file service's failure; an errno of 0 is a lock another
// process holds.
bool FailureNoted;
int FailureError;
HostPath FailedPath;

struct HandlePath {
    bool kept;
    uint16_t handle;
    HostPath path;
};
HandlePath HandlePaths[kFileSlots + 2];

// The errno a refusal of DOS's stands for.
int ErrorOf(uint16_t code, uint16_t extended) {
    switch (code) {
        case kDosFileNotFound:
        case kDosPathNotFound:
            return ENOENT;
        case kDosTooManyOpenFiles:
            return EMFILE;
        case kDosAccessDenied:
            if (extended == kDosSharingViolation) return 0;
            return extended == kDosCannotMakeDirectoryEntry ? ENOSPC : EACCES;
        case kDosFileExists:
            return EEXIST;
        default:
            return EIO;
    }
}

}  // namespace

void WorkOn(const char* path, Work work) {
    snprintf(WorkingPath, sizeof(WorkingPath), "%s", path);
    WorkUnderWay = work;
    if (work == Work::Service) FailureNoted = false;
}

void WorkOnHandle(uint16_t handle, Work work) {
    for (const HandlePath& kept : HandlePaths) {
        if (kept.kept && kept.handle == handle) return WorkOn(kept.path, work);
    }
    WorkOn("", work);
}

void KeepHandlePath(uint16_t handle, const char* path) {
    for (HandlePath& kept : HandlePaths) {
        if (kept.kept) continue;
        kept = {true, handle, {}};
        snprintf(kept.path, sizeof(kept.path), "%s", path);
        return;
    }
}

void ForgetHandlePath(uint16_t handle) {
    for (HandlePath& kept : HandlePaths) {
        if (kept.kept && kept.handle == handle) kept.kept = false;
    }
}

void NoteFailure(const char* what, int error) {
    FailureNoted = what[0] != 0;
    FailureError = error;
    snprintf(FailedPath, sizeof(FailedPath), "%s", what);
}

void NoteWorkFailure(int error) {
    if (WorkUnderWay == Work::Clearing && FailureNoted) return;
    NoteFailure(WorkingPath, error);
}

// "kestrum: /srv/bbs/node1/callerid.ttyS0: No such file or directory".
void OsExplainFailure() {
    if (!FailureNoted) return;
    FailureNoted = false;
    const char* words = FailureError == 0 ? "held locked by another process" : strerror(FailureError);
    char line[sizeof(FailedPath) + 128];
    int length = snprintf(line, sizeof(line), "kestrum: %s: %s\n", FailedPath, words);
    for (int i = 0; i < length && i < static_cast<int>(sizeof(line)) - 1; ++i) {
        OsMessageOutput(static_cast<uint8_t>(line[i]));
    }
}

DosReply Done(uint16_t value) {
    return DoneReply(value);
}

DosReply Failed(uint16_t code, uint16_t extended) {
    LastExtendedError = extended;
    NoteWorkFailure(ErrorOf(code, extended));
    return RefusedReply(code);
}

uint16_t OsGetExtendedError() {
    return LastExtendedError;
}

DosReply CriticalError(uint8_t code, bool characterDevice) {
    DosVector handler = OsReadVectorTable(kCriticalErrorInterrupt);
    if (ProbeHandlerIn(handler)) ProbeCriticalError(code);
    return StruckByCriticalError(handler, code, characterDevice, LastExtendedError);
}

namespace {

// The DOS reply a failed host call stands for.
DosReply ReplyFor(int error, bool characterDevice) {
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

}  // namespace

DosReply FromErrno(int error, bool characterDevice) {
    // The errno itself in place of what its reply noted.
    bool pending = FailureNoted && WorkUnderWay == Work::Clearing;
    DosReply reply = ReplyFor(error, characterDevice);
    if (!pending) NoteFailure(WorkingPath, error);
    return reply;
}
