// The interrupt handlers the program installs for its run: divide error,
// overflow, break and critical error. The platform's entry stubs call the
// bodies below.
#pragma once

#include <stdint.h>

void InstallHandlers();
void PutBackHandlers();

// After a write-protect error DOS still holds the writes it could not make:
// the cut file's clusters freed in its FAT buffers. Written out once the disk
// is writable again, they would free the file's clusters under its directory
// entry. The disk is reset with the probe's handler in place, which answers
// every write that fails again with Ignore: DOS drops those writes, and the
// disk keeps what it holds.
void DropPendingWrites();

// `where` is the faulting point in the program's code.
extern "C" [[noreturn]] void DivideErrorTrap(const void* where);
// `inSupport`: the trap struck inside a support routine rather than in the
// program's own steps.
extern "C" [[noreturn]] void OverflowTrap(const void* where, bool inSupport);
