#include "platform/posix/host_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// open takes its mode through "...", which a pointer to it cannot express.
int OpenWithMode(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

}  // namespace

const HostCalls kLibraryCalls = {OpenWithMode, ::read,   ::write,  ::close, ::lseek,   ::ftruncate, ::flock, ::statvfs,
                                 ::getcwd,     ::stat,   ::fstat,  ::lstat, ::opendir, ::isatty,    ::sync,  ::access,
                                 ::fsync,      ::unlink, ::rename, ::chmod, ::chown,   ::realpath};
HostCalls Host = kLibraryCalls;
