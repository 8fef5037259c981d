// The interrupt handlers the program installs for its run: divide error,
// overflow, break and critical error. The platform's entry stubs call the
// bodies below.
#pragma once

#include <stdint.h>

void InstallHandlers();
void PutBackHandlers();

// `where` is the faulting point in the program's code.
extern "C" [[noreturn]] void DivideErrorTrap(const void* where);
// `inSupport`: the trap struck inside a support routine rather than in the
// program's own steps.
extern "C" [[noreturn]] void OverflowTrap(const void* where, bool inSupport);
