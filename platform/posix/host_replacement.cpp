// Replacing a file on a host: the rewrite's new file made beside the file a
// symbolic link names, written out to the disk, given the old file's mode
// and group and renamed over it in one step, its directory written out too.
// Only where the new file stays the file its user sees (one link, the
// running user's own, in a directory it may write) is a file replaced.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/host.h"
#include "platform/posix/host_calls.h"
#include "support/dos/dos_facts.h"

// The new file of a rewrite: readable by its owner alone until it takes the
// old file's place, and its mode with it.
DosReply OsCreateNewFile(const char* name) {
    HoldBreakKeys();
    HostName host;
    uint16_t unresolved = ResolveDosName(name, host);
    if (host.kind != HostNameKind::File || unresolved == kDosPathNotFound) return Failed(kDosPathNotFound);
    int fd = Host.open(host.path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return Failed(kDosFileExists);
        if (errno == ENOSPC || errno == EDQUOT) return Failed(kDosAccessDenied, kDosCannotMakeDirectoryEntry);
        return FromErrno(errno, false);
    }
    KeepHandlePath(static_cast<uint16_t>(fd), host.path);
    return Done(static_cast<uint16_t>(fd));
}

// A device or pipe has nothing to write out.
DosReply OsCommitFile(uint16_t handle) {
    WorkOnHandle(handle);
    if (Host.fsync(handle) == 0 || errno == EINVAL || errno == EROFS) return Done(0);
    return FromErrno(errno, false);
}

DosReply OsDeleteFile(const char* name) {
    HoldBreakKeys();
    HostName host;
    uint16_t unresolved = ResolveDosName(name, host, Work::Clearing);
    if (unresolved != 0) return Failed(unresolved);
    if (host.kind != HostNameKind::File) return Failed(kDosAccessDenied);
    if (Host.unlink(host.path) != 0) return FromErrno(errno, false);
    return Done(0);
}

bool OsRenameReplaces() {
    return true;
}

namespace {

using HostPath = char[sizeof(HostName::path)];

// The directory that holds the file at `path`, a full path.
void DirectoryOf(const char* path, HostPath& directory) {
    snprintf(directory, sizeof(directory), "%s", path);
    char* slash = strrchr(directory, '/');
    if (slash != nullptr) slash[slash == directory ? 1 : 0] = 0;
}

bool MayGiveGroup(gid_t group) {
    if (group == getegid()) return true;
    gid_t groups[256];
    int count = getgroups(256, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] == group) return true;
    }
    return false;
}

// The directory that holds `path` written out, so that a rename in it is on
// the disk.
DosReply CommitDirectoryOf(const char* path) {
    HostPath directory;
    DirectoryOf(path, directory);
    WorkOn(directory);
    int fd = Host.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return FromErrno(errno, false);
    int synced = Host.fsync(fd);
    int error = errno;
    Host.close(fd);
    if (synced != 0 && error != EINVAL) return FromErrno(error, false);
    return Done(0);
}

}  // namespace

// Over a file a symbolic link names, the link kept: the new file takes the
// old one's mode and group (OsReplacement made sure that it may), renames
// over it in one step, and the directory is written out.
DosReply OsRenameFile(const char* name, const char* newName) {
    HoldBreakKeys();
    HostName from;
    HostName to;
    uint16_t unresolved = ResolveDosName(name, from);
    if (unresolved != 0) return Failed(unresolved);
    if (ResolveDosName(newName, to) == kDosPathNotFound || to.kind != HostNameKind::File) {
        return Failed(kDosPathNotFound);
    }
    // The new file is what is changed and moved.
    WorkOn(from.path);
    HostPath target;
    const char* path = to.path;
    struct stat status;
    if (Host.stat(to.path, &status) == 0) {
        if (Host.realpath(to.path, target) == nullptr) return FromErrno(errno, false);
        path = target;
        if (Host.chmod(from.path, status.st_mode & 07777) != 0) return FromErrno(errno, false);
        if (Host.chown(from.path, static_cast<uid_t>(-1), status.st_gid) != 0) return FromErrno(errno, false);
    }
    if (Host.rename(from.path, path) != 0) return FromErrno(errno, false);
    return CommitDirectoryOf(path);
}

// A new file renamed into a file's place is a file of its own: only where
// the file has no other link, the running user owns it (and may give the
// new file its group) and may write its directory is it the same file to
// its user. The new file stands beside the file a symbolic link names.
Replacement OsReplacement(const char* fullName, uint16_t handle, char* newName, uint16_t size) {
    HostName host;
    HostPath real;
    struct stat status;
    if (ResolveDosName(fullName, host) != 0 || host.kind != HostNameKind::File ||
        Host.realpath(host.path, real) == nullptr || Host.fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        return Replacement::NoNewName;
    }
    if (status.st_nlink > 1) return Replacement::OtherLinks;
    if (status.st_uid != geteuid() || !MayGiveGroup(status.st_gid)) return Replacement::OtherOwner;
    HostPath directory;
    DirectoryOf(real, directory);
    if (Host.access(directory, W_OK | X_OK) != 0) return Replacement::ClosedDirectory;
    int written = snprintf(newName, size, "%s.kestrum-new", real);
    if (written < 0 || written >= size) return Replacement::NoNewName;
    return Replacement::ByNewFile;
}
