// The C library calls through which the host layer reaches files, the disk
// and the terminal. They go through one table so that a test can replace an entry and
// make the host fail on demand (EIO, EROFS, ENOSPC, ENOMEDIUM, EINTR), which
// a real host gives only by accident; the program itself never changes it.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

struct HostCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* bytes, size_t count);
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*close)(int fd);
    off_t (*lseek)(int fd, off_t offset, int whence);
    int (*ftruncate)(int fd, off_t length);
    int (*flock)(int fd, int operation);
    int (*statvfs)(const char* path, struct statvfs* status);
    char* (*getcwd)(char* path, size_t size);
    int (*stat)(const char* path, struct stat* status);
    int (*fstat)(int fd, struct stat* status);
    int (*lstat)(const char* path, struct stat* status);
    DIR* (*opendir)(const char* path);
    int (*isatty)(int fd);
    void (*sync)();
    int (*access)(const char* path, int mode);
    int (*fsync)(int fd);
    int (*unlink)(const char* path);
    int (*rename)(const char* path, const char* newPath);
    int (*chmod)(const char* path, mode_t mode);
    int (*chown)(const char* path, uid_t owner, gid_t group);
    char* (*realpath)(const char* path, char* resolved);
};

extern HostCalls Host;
// The C library's own calls, for a test to put back.
extern const HostCalls kLibraryCalls;
