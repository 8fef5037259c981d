// The full name a text file is opened by: drive, directory from the root, and
// each component upper-cased and cut to the 8.3 form, but for a component
// that the system holds an entry of as it stands (a host's own long names),
// which is taken as it stands.
#pragma once

#include <stdint.h>

#include "support/dos/os.h"
#include "support/text/text.h"

// Its bytes, zero-terminated, are the room of a file slot's (OsNameRoom):
// OsFullNameLimit at most.
struct FullName {
    char* bytes;
    uint16_t length;
};

// 0, or the error number of the rule the name breaks (52, 64 or 68). Asks DOS
// for the current drive, the drive's validity and its current directory.
uint16_t BuildFullName(TextView name, FullName& full);
