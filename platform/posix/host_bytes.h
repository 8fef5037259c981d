// The host's runs of a byte (support/text/byte_runs.h): three loops, each as
// wide as the bytes left allow, so that a run is crossed by the widest and
// the narrower two examine only where it ends.
#pragma once

#include <stddef.h>

#include "support/text/byte_runs.h"

// The widths of the two wide loops: vectors of eight 16-byte lanes, then
// eight-byte words.
constexpr size_t kHostByteRunStride = 128;
constexpr size_t kHostByteRunWord = 8;
