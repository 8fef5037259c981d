// A promise the code keeps, checked where the build asks for it: the core on
// the simulated DOS of the tests (and in the fuzz targets) checks each, and a
// broken one ends the run as an internal error; the programs the users run
// compile the checks away. Every build says which with
// KESTRUM_CHECK_INVARIANTS, 1 or 0.
#pragma once

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"

constexpr bool kInvariantsChecked = KESTRUM_CHECK_INVARIANTS;

inline void Invariant(bool holds) {
    if (kInvariantsChecked && !holds) FatalError(kInternalBrokenPromise);
}
