// The DOS file services on a host: handles are file descriptors.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/posix/host.h"
#include "platform/posix/host_calls.h"
#include "support/dos/dos_facts.h"

namespace {

constexpr uint16_t kDriveC = 3;
constexpr int kRawFlagLimit = 1024;

bool RawDevice[kRawFlagLimit];

bool IsCharacterDevice(int fd) {
    struct stat status;
    return Host.fstat(fd, &status) == 0 && S_ISCHR(status.st_mode);
}

int OpenFlags(uint8_t mode) {
    switch (mode & 0x07) {
        case 0:
            return O_RDONLY;
        case 1:
            return O_WRONLY;
        default:
            return O_RDWR;
    }
}

DosReply OpenDevice(HostNameKind kind, int flags) {
    int fd = -1;
    if (kind == HostNameKind::ConsoleDevice) fd = Host.open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) fd = Host.open("/dev/null", flags | O_CLOEXEC, 0);
    if (fd < 0) return FromErrno(errno, true);
    return Done(static_cast<uint16_t>(fd));
}

// A compatibility-mode open to write holds an exclusive advisory lock for as
// long as the handle is open, so that two runs over one batch file meet; a
// refused lock is a sharing violation. Reading takes none and is refused by
// none: a log is read whatever lock its writer holds, as every Unix reader
// of a log reads it.
DosReply LockToWrite(int fd) {
    if (Host.flock(fd, LOCK_EX | LOCK_NB) == 0) return Done(static_cast<uint16_t>(fd));
    int error = errno;
    Host.close(fd);
    ForgetHandlePath(static_cast<uint16_t>(fd));
    if (error == EWOULDBLOCK) return Failed(kDosAccessDenied, kDosSharingViolation);
    return FromErrno(error, false);
}

// The existence probe opens with its own critical-error handler in place.
bool ProbeUnderWay() {
    return ProbeHandlerIn(OsReadVectorTable(kCriticalErrorInterrupt));
}

// The read-only attribute: no write permission bit, for every user.
bool IsReadOnly(const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

DosReply OsOpenFile(const char* name, uint8_t mode) {
    HostName host;
    uint16_t unresolved = ResolveDosName(name, host);
    int flags = OpenFlags(mode);
    if (host.kind != HostNameKind::File) return OpenDevice(host.kind, flags);
    if (unresolved != 0) return Failed(unresolved);
    bool writing = flags != O_RDONLY;
    // From the opening to write on, the run is changing its files.
    if (writing) HoldBreakKeys();

    struct stat status;
    if (Host.stat(host.path, &status) != 0) return FromErrno(errno, false);
    if (S_ISDIR(status.st_mode)) return Failed(kDosAccessDenied);
    if (writing && IsReadOnly(status)) return Failed(kDosAccessDenied);
    // A FIFO gives what a writer sends to whoever has it open, and loses it
    // when they close it. The existence probe, which only asks whether the
    // file can be read, must not take a writer's call from the reading after
    // it: it is answered from the FIFO's permission, with a handle on NUL.
    if (S_ISFIFO(status.st_mode) && !writing && ProbeUnderWay()) {
        if (Host.access(host.path, R_OK) != 0) return FromErrno(errno, false);
        return OpenDevice(HostNameKind::NullDevice, O_RDONLY);
    }

    int fd = Host.open(host.path, flags | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0) return FromErrno(errno, S_ISCHR(status.st_mode));
    if (fd > 0xFFFF) {
        Host.close(fd);
        return Failed(kDosTooManyOpenFiles);
    }
    KeepHandlePath(static_cast<uint16_t>(fd), host.path);
    bool compatibilityMode = (mode & 0x70) == 0;
    if (writing && compatibilityMode && S_ISREG(status.st_mode)) return LockToWrite(fd);
    return Done(static_cast<uint16_t>(fd));
}

DosReply OsCreateFile(const char* name, uint16_t attributes) {
    (void)attributes;
    HoldBreakKeys();
    HostName host;
    uint16_t unresolved = ResolveDosName(name, host);
    if (host.kind != HostNameKind::File) return OpenDevice(host.kind, O_RDWR);
    if (unresolved == kDosPathNotFound) return Failed(unresolved);
    struct stat status;
    if (Host.stat(host.path, &status) == 0) {
        if (S_ISDIR(status.st_mode) || IsReadOnly(status)) return Failed(kDosAccessDenied);
    }
    int fd = Host.open(host.path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        int error = errno;
        if (error == ENOSPC || error == EDQUOT) return Failed(kDosAccessDenied, kDosCannotMakeDirectoryEntry);
        return FromErrno(error, false);
    }
    KeepHandlePath(static_cast<uint16_t>(fd), host.path);
    return Done(static_cast<uint16_t>(fd));
}

DosReply OsReadFile(uint16_t handle, uint8_t* bytes, uint16_t count) {
    WorkOnHandle(handle);
    for (;;) {
        ssize_t got = Host.read(handle, bytes, count);
        if (got >= 0) return Done(static_cast<uint16_t>(got));
        if (errno != EINTR) return FromErrno(errno, IsCharacterDevice(handle));
    }
}

// A count of 0 cuts the file at its position. A full disk is a short count,
// as DOS gives it.
DosReply OsWriteFile(uint16_t handle, const uint8_t* bytes, uint16_t count) {
    WorkOnHandle(handle);
    HoldBreakKeys();
    if (count == 0) {
        struct stat status;
        if (Host.fstat(handle, &status) != 0) return FromErrno(errno, false);
        if (!S_ISREG(status.st_mode)) return Done(0);
        off_t position = Host.lseek(handle, 0, SEEK_CUR);
        if (position < 0 || Host.ftruncate(handle, position) != 0) return FromErrno(errno, false);
        return Done(0);
    }
    uint16_t written = 0;
    while (written < count) {
        ssize_t put = Host.write(handle, bytes + written, count - written);
        if (put > 0) {
            written = static_cast<uint16_t>(written + put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put == 0 || errno == ENOSPC || errno == EFBIG || errno == EDQUOT) {
            if (put < 0) NoteWorkFailure(errno);
            break;
        }
        if (written != 0) break;
        return FromErrno(errno, IsCharacterDevice(handle));
    }
    return Done(written);
}

DosReply OsMoveToEnd(uint16_t handle, uint32_t& position) {
    WorkOnHandle(handle);
    off_t end = Host.lseek(handle, 0, SEEK_END);
    position = end < 0 ? 0 : static_cast<uint32_t>(end);
    if (end < 0) {
        if (errno == ESPIPE) return Done(0);
        return FromErrno(errno, false);
    }
    return Done(static_cast<uint16_t>(end & 0xFFFF));
}

DosReply OsMoveTo(uint16_t handle, uint32_t offset) {
    WorkOnHandle(handle);
    if (Host.lseek(handle, static_cast<off_t>(offset), SEEK_SET) < 0) return FromErrno(errno, false);
    return Done(static_cast<uint16_t>(offset & 0xFFFF));
}

DosReply OsCloseFile(uint16_t handle) {
    WorkOnHandle(handle, Work::Clearing);
    ForgetHandlePath(handle);
    if (handle < kRawFlagLimit) RawDevice[handle] = false;
    if (Host.close(handle) != 0 && errno != EINTR) return FromErrno(errno, false);
    return Done(0);
}

// The console, NUL, another character device, or a file (or a pipe) on
// drive C:.
DosReply OsGetDeviceInformation(uint16_t handle) {
    WorkOnHandle(handle);
    struct stat status;
    if (Host.fstat(handle, &status) != 0) return FromErrno(errno, false);
    if (!S_ISCHR(status.st_mode)) return Done(kDiskFileDeviceWord);
    uint16_t info;
    struct stat null;
    if (Host.isatty(handle)) {
        info = kConsoleDeviceWord;
    } else if (Host.stat("/dev/null", &null) == 0 && null.st_rdev == status.st_rdev) {
        info = kNulDeviceWord;
    } else {
        info = kCharacterDeviceWord;
    }
    if (handle < kRawFlagLimit && RawDevice[handle]) info |= kDeviceIsRaw;
    return Done(info);
}

DosReply OsSetDeviceInformation(uint16_t handle, uint16_t info) {
    WorkOnHandle(handle);
    if (!IsCharacterDevice(handle)) return Failed(kDosInvalidFunction);
    if (handle < kRawFlagLimit) RawDevice[handle] = (info & kDeviceIsRaw) != 0;
    return Done(0);
}

uint8_t OsGetCurrentDrive() {
    return kDriveC - 1;
}

DosReply OsGetFreeDiskSpace(uint8_t drive) {
    if (drive != 0 && drive != kDriveC) return Done(0xFFFF);
    return Done(1);
}

// A cluster is the file system's fragment; 512-byte sectors make it up.
DosReply OsGetDiskSpace(const char* fullName, DiskSpace& space) {
    space = {};
    HostName host;
    ResolveDosName(fullName, host);
    struct statvfs status;
    if (host.kind != HostNameKind::File || Host.statvfs(host.path, &status) != 0) return Done(0xFFFF);
    if (status.f_frsize < 512 || status.f_frsize / 512 > 0xFFFF) return Done(0xFFFF);
    space.sectorsPerCluster = static_cast<uint16_t>(status.f_frsize / 512);
    space.bytesPerSector = 512;
    space.freeClusters = static_cast<uint16_t>(status.f_bavail < 0xFFFF ? status.f_bavail : 0xFFFF);
    return Done(space.sectorsPerCluster);
}

DosReply OsGetCurrentDirectory(uint8_t drive, char* directory, uint16_t size) {
    WorkOn(".");
    if (drive != 0 && drive != kDriveC) return Failed(kDosInvalidDrive);
    char path[4096];
    if (Host.getcwd(path, sizeof(path)) == nullptr) return FromErrno(errno, false);
    const char* from = path;
    while (*from == '/') ++from;
    size_t length = strlen(from);
    if (length >= size) return Failed(kDosInvalidDrive);
    // Its names as the host has them.
    for (size_t i = 0; i <= length; ++i) directory[i] = from[i] == '/' ? '\\' : from[i];
    return Done(0);
}

DosReply OsResetDisk() {
    Host.sync();
    return Done(0);
}
