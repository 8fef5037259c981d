// The existence probe: whether a named file can be opened for reading, asked
// quietly. It prints nothing, raises no fatal error and lets no critical
// error reach a prompt.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

// `found` becomes whether the file could be opened. Names longer than
// kProbedNameLimit bytes are probed by their first kProbedNameLimit.
constexpr uint16_t kProbedNameLimit = 79;
void FileExists(TextView name, bool& found);
