// What the fuzz targets share: running the core on the simulated DOS and
// stopping loudly when a property fails.
#pragma once

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "support/text/text.h"
#include "tests/sim/text_values.h"

#define FUZZ_CHECK(condition)                                                                \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            abort();                                                                         \
        }                                                                                    \
    } while (false)
