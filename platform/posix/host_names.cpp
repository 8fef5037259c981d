#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/host.h"
#include "platform/posix/host_calls.h"
#include "support/text/device_names.h"
#include "support/text/letters.h"

namespace {

constexpr size_t kEntryNameSize = 256;

bool IsSeparator(char c) {
    return IsNameSeparator(static_cast<uint8_t>(c));
}

char Upper(char c) {
    return static_cast<char>(UpperCase(static_cast<uint8_t>(c)));
}

bool SameIgnoringCase(const char* a, size_t aLength, const char* b, size_t bLength) {
    if (aLength != bLength) return false;
    for (size_t i = 0; i < aLength; ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

// NUL and CON, with or without an extension; DOS's other devices are files
// here.
HostNameKind DeviceNamed(const char* component, size_t length) {
    switch (DeviceNameOf(reinterpret_cast<const uint8_t*>(component), static_cast<uint16_t>(length))) {
        case DeviceName::Nul:
            return HostNameKind::NullDevice;
        case DeviceName::Con:
            return HostNameKind::ConsoleDevice;
        default:
            return HostNameKind::File;
    }
}

// The paths' sizes are the arrays' own, so that the C library checks them.
using HostPath = char[sizeof(HostName::path)];

void CopyPath(HostPath& to, const char* from) {
    snprintf(to, sizeof(HostName::path), "%s", from);
}

bool Append(char* path, const char* component, size_t length) {
    size_t used = strlen(path);
    bool slash = used == 0 || path[used - 1] != '/';
    if (used + (slash ? 1 : 0) + length + 1 > sizeof(HostName::path)) return false;
    if (slash) path[used++] = '/';
    memcpy(path + used, component, length);
    path[used + length] = 0;
    return true;
}

void DropLast(HostPath& path) {
    char* slash = strrchr(path, '/');
    if (slash == nullptr || slash == path) {
        CopyPath(path, "/");
    } else {
        *slash = 0;
    }
}

// The directory entry a DOS component names: the exact name, or else the
// first, in byte order, of those that differ from it only in case. DOS takes
// "NAME." for "NAME".
bool FindEntry(const char* directory, const char* component, size_t length, char (&found)[kEntryNameSize]) {
    HostPath exact;
    CopyPath(exact, directory);
    if (!Append(exact, component, length)) return false;
    struct stat status;
    if (Host.lstat(exact, &status) == 0) {
        memcpy(found, component, length);
        found[length] = 0;
        return true;
    }
    size_t wanted = length;
    while (wanted > 0 && component[wanted - 1] == '.') --wanted;
    DIR* entries = Host.opendir(directory);
    if (entries == nullptr) return false;
    bool any = false;
    while (dirent* entry = readdir(entries)) {
        const char* name = entry->d_name;
        if (!SameIgnoringCase(name, strlen(name), component, wanted)) continue;
        if (!any || strcmp(name, found) < 0) snprintf(found, kEntryNameSize, "%s", name);
        any = true;
    }
    closedir(entries);
    return any;
}

bool IsDirectory(const char* path) {
    struct stat status;
    return Host.stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

namespace {

uint16_t ResolvePath(const char* dosName, HostName& name) {
    name.kind = HostNameKind::File;
    const char* at = dosName;
    if (at[0] != 0 && at[1] == ':') {
        if (Upper(at[0]) != 'C') return kDosPathNotFound;
        at += 2;
    }
    if (IsSeparator(*at)) {
        CopyPath(name.path, "/");
    } else if (Host.getcwd(name.path, sizeof(name.path)) == nullptr) {
        return kDosPathNotFound;
    }

    for (;;) {
        while (IsSeparator(*at)) ++at;
        const char* end = at;
        while (*end != 0 && !IsSeparator(*end)) ++end;
        size_t length = static_cast<size_t>(end - at);
        const char* next = end;
        while (IsSeparator(*next)) ++next;
        bool last = *next == 0;
        // Only the end of the name leaves nothing after the separators.
        if (length == 0) return 0;

        bool dot = length == 1 && at[0] == '.';
        if (length == 2 && at[0] == '.' && at[1] == '.') {
            DropLast(name.path);
        } else if (!dot) {
            if (last) {
                name.kind = DeviceNamed(at, length);
                if (name.kind != HostNameKind::File) return 0;
                if (memchr(at, '*', length) != nullptr || memchr(at, '?', length) != nullptr) {
                    return kDosFileNotFound;
                }
            }
            char found[kEntryNameSize];
            if (length < sizeof(found) && FindEntry(name.path, at, length, found)) {
                if (!Append(name.path, found, strlen(found))) return kDosPathNotFound;
            } else {
                if (!last) return kDosPathNotFound;
                if (!Append(name.path, at, length)) return kDosPathNotFound;
                return kDosFileNotFound;
            }
            if (!last && !IsDirectory(name.path)) return kDosPathNotFound;
        }
        if (last) return 0;
        at = next;
    }
}

}  // namespace

// The file services work on the path a name resolves to, named should they
// fail.
uint16_t ResolveDosName(const char* dosName, HostName& name, Work work) {
    uint16_t unresolved = ResolvePath(dosName, name);
    WorkOn(name.kind == HostNameKind::File ? name.path : "", work);
    return unresolved;
}

bool OsHasEntry(const char* directory, const uint8_t* name, uint16_t length) {
    HostName host;
    char found[kEntryNameSize];
    const char* component = reinterpret_cast<const char*>(name);
    return length < kEntryNameSize && ResolveDosName(directory, host) == 0 && host.kind == HostNameKind::File &&
           DeviceNamed(component, length) == HostNameKind::File && FindEntry(host.path, component, length, found);
}

// As long as the host's own paths, in the probe as in an opening.
uint16_t OsFullNameLimit() {
    return sizeof(HostName::path) - 1;
}

uint16_t OsProbedNameLimit() {
    return OsFullNameLimit();
}

namespace {

char NameRooms[kFileSlots + 1][sizeof(HostName::path)];

}  // namespace

char* OsNameRoom(uint8_t slot) {
    return NameRooms[slot];
}
