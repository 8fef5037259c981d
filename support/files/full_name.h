// The full name a text file is opened by: drive, directory from the root, and
// each component upper-cased and cut to the 8.3 form.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

constexpr uint16_t kFullNameLimit = 129;

struct FullName {
    char bytes[kFullNameLimit + 1];  // zero-terminated
    uint16_t length;
};

// 0, or the error number of the rule the name breaks (52, 64 or 68). Asks DOS
// for the current drive, the drive's validity and its current directory.
uint16_t BuildFullName(TextView name, FullName& full);
