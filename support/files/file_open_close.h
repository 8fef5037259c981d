// The opening and the closing of a text line file, for the rewrite beside
// the service's own entries.
#pragma once

#include <stdint.h>

#include "support/files/file_records.h"

// A free record, open under `fileNumber` with `handle` and its slot's buffer;
// 0, no file number, for a file the service makes for itself.
void FillRecord(OpenFileRecord& record, uint16_t fileNumber, OpenMode mode, uint16_t handle);

// The record of the file opened under `fileNumber`, or nullptr for a missing
// file to be written that is not to be made (OpenFile's opening).
OpenFileRecord* OpenNamed(TextView name, uint16_t fileNumber, OpenMode mode, FileKind kind, bool makeMissing);
// CloseFile's closing: pending output written, the handle closed, the record
// freed; a failure among them frees it before the report. CloseHandle leaves
// the record Closed, for a rewrite that still needs its name.
void Close(OpenFileRecord& record);
void CloseHandle(OpenFileRecord& record);
