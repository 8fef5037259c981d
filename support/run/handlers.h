// The interrupt handlers the program installs for its run: divide error,
// overflow, break and critical error. The run's critical-error and break
// handlers are the platform's alone.
#pragma once

#include <stdint.h>

void InstallHandlers();
void PutBackHandlers();

// The bodies that the platform's entries for the divide error and overflow
// handlers call. `where` is the faulting point in the program's code;
// `inSupport`: the trap struck inside a support routine rather than in the
// program's own steps.
extern "C" [[noreturn]] void DivideErrorTrap(const void* where);
extern "C" [[noreturn]] void OverflowTrap(const void* where, bool inSupport);
