#include "support/files/full_name.h"

#include "support/dos/os.h"
#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/text/letters.h"

namespace {

constexpr uint8_t kBaseNameLength = 8;
constexpr uint8_t kExtensionLength = 3;
constexpr char kForbidden[] = "\"+,:;<=>[]|";

bool IsForbidden(uint8_t c) {
    if (c < 32) return true;
    for (char forbidden : kForbidden) {
        if (forbidden != 0 && c == static_cast<uint8_t>(forbidden)) return true;
    }
    return false;
}

// The name being built: a drive and a colon, then each component after a
// separator, so that ".." can take the last one away.
struct Builder {
    FullName& full;

    bool Put(uint8_t c) {
        if (full.length == OsFullNameLimit()) return false;
        full.bytes[full.length++] = static_cast<char>(c);
        return true;
    }

    bool DropLastComponent() {
        if (full.length <= 2) return false;
        do {
            --full.length;
        } while (!IsNameSeparator(static_cast<uint8_t>(full.bytes[full.length])));
        return true;
    }

    // Whether the directory built so far holds an entry of this very name.
    bool Holds(const uint8_t* bytes, uint16_t length) {
        if (full.length == 2) full.bytes[full.length++] = '\\';
        full.bytes[full.length] = 0;
        bool holds = OsHasEntry(full.bytes, bytes, length);
        if (full.length == 3 && full.bytes[2] == '\\') full.length = 2;
        return holds;
    }
};

bool IsDots(const uint8_t* bytes, uint16_t length, uint16_t dots) {
    if (length != dots) return false;
    for (uint16_t i = 0; i < length; ++i) {
        if (bytes[i] != '.') return false;
    }
    return true;
}

// One component of the name as typed, after its separator: 0 or an error.
uint16_t AddComponent(Builder& builder, uint8_t separator, const uint8_t* bytes, uint16_t length) {
    if (IsDots(bytes, length, 1)) return 0;
    if (IsDots(bytes, length, 2)) return builder.DropLastComponent() ? 0 : kErrorBadFileName;
    bool asItStands = length != 0 && builder.Holds(bytes, length);
    if (!builder.Put(separator)) return kErrorBadFileName;
    if (asItStands) {
        for (uint16_t i = 0; i < length; ++i) {
            if (!builder.Put(bytes[i])) return kErrorBadFileName;
        }
        return 0;
    }
    if (length != 0 && bytes[0] == '.') return kErrorBadFileName;
    uint8_t baseLength = 0;
    uint8_t extensionLength = 0;
    bool inExtension = false;
    for (uint16_t i = 0; i < length; ++i) {
        uint8_t c = bytes[i];
        if (IsForbidden(c)) return kErrorBadFileName;
        if (c == '.') {
            if (inExtension) return kErrorBadFileName;
            inExtension = true;
            if (!builder.Put('.')) return kErrorBadFileName;
            continue;
        }
        if (!inExtension) {
            if (baseLength < kBaseNameLength) {
                ++baseLength;
                if (!builder.Put(UpperCase(c))) return kErrorBadFileName;
                continue;
            }
            // The ninth character of a base name begins the extension.
            inExtension = true;
            if (!builder.Put('.')) return kErrorBadFileName;
        }
        if (extensionLength < kExtensionLength) {
            ++extensionLength;
            if (!builder.Put(UpperCase(c))) return kErrorBadFileName;
        }
    }
    return 0;
}

// The current directory as DOS reports it goes in as it stands, after the
// drive's "\\", so that ".." in the name can take its components away; the
// root leaves the drive alone.
uint16_t AddCurrentDirectory(Builder& builder, uint8_t drive) {
    FullName& full = builder.full;
    char* directory = full.bytes + 3;
    DosReply asked = OsGetCurrentDirectory(drive, directory, static_cast<uint16_t>(OsFullNameLimit() - 2));
    EndRunIfAbandoned(asked);
    if (asked.failed) return kErrorBadDrive;
    uint16_t length = 0;
    while (directory[length] != 0) ++length;
    if (length == 0) return 0;
    full.bytes[2] = '\\';
    full.length = static_cast<uint16_t>(3 + length);
    return 0;
}

}  // namespace

uint16_t BuildFullName(TextView name, FullName& full) {
    full.length = 0;
    full.bytes[0] = 0;
    if (name.length == 0) return kErrorEmptyFileName;

    uint16_t at = 0;
    uint8_t letter;
    if (name.length >= 2 && name.bytes[1] == ':') {
        letter = UpperCase(name.bytes[0]);
        at = 2;
    } else {
        letter = static_cast<uint8_t>('A' + OsGetCurrentDrive());
    }
    if (letter < 'A' || letter > 'Z') return kErrorBadDrive;
    uint8_t drive = static_cast<uint8_t>(letter - 'A' + 1);
    DosReply space = OsGetFreeDiskSpace(drive);
    EndRunIfAbandoned(space);
    if (space.failed || space.value == 0xFFFF) return kErrorBadDrive;

    Builder builder{full};
    builder.Put(letter);
    builder.Put(':');

    uint8_t separator = '\\';
    if (at < name.length && IsNameSeparator(name.bytes[at])) {
        separator = name.bytes[at++];
    } else if (uint16_t error = AddCurrentDirectory(builder, drive)) {
        return error;
    }

    for (;;) {
        uint16_t end = at;
        while (end < name.length && !IsNameSeparator(name.bytes[end])) ++end;
        bool last = end == name.length;
        uint16_t error = AddComponent(builder, separator, name.bytes + at, static_cast<uint16_t>(end - at));
        if (error != 0) return error;
        if (last) break;
        separator = name.bytes[end];
        at = static_cast<uint16_t>(end + 1);
    }
    // "." or ".." that took the last component leave the root, not the bare
    // drive (which would name its current directory).
    if (full.length == 2) builder.Put('\\');
    // A wildcard in the file's own name is refused; "." and ".." can make an
    // earlier component the last one, so the name as built is what counts.
    for (uint16_t i = full.length; i > 2 && !IsNameSeparator(static_cast<uint8_t>(full.bytes[i - 1])); --i) {
        if (full.bytes[i - 1] == '*' || full.bytes[i - 1] == '?') return kErrorBadFileName;
    }
    full.bytes[full.length] = 0;
    return 0;
}
