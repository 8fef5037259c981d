// The interrupt handlers the program installs for its run: divide error,
// overflow, break and critical error. The platform's entry stubs call the
// bodies os.h declares.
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
