// What the fuzz targets share: running the core on the simulated DOS and
// stopping loudly when a property fails.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "support/text.h"

#define FUZZ_CHECK(condition)                                                                \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            abort();                                                                         \
        }                                                                                    \
    } while (false)

inline TextView ViewOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint16_t>(text.size())};
}

inline std::string StringOf(TextView view) {
    return std::string(reinterpret_cast<const char*>(view.bytes), view.length);
}
