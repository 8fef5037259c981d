// The writer's core, beside the records: the bytes of a file open for
// writing sent to DOS.
#pragma once

#include <stdint.h>

#include "support/files/file_records.h"

// Writes go out in blocks of this size on every platform.
constexpr uint16_t kWriteBlockSize = 512;

// Bytes to the file, cut to zero length first while that is pending; a short
// write closes the file, keeping what was written, before error 61.
void WriteBytesOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count);
// The bytes waiting in the buffer, written out.
void WriteOut(OpenFileRecord& record);

// How the replies of a closing are taken: as every service takes them, or
// not looked at (at an end, which raises nothing).
enum class Replies : uint8_t { Checked, Ignored };
// What a written disk file needs before its handle is closed: the cut still
// pending and the bytes waiting written out, then a move to its end, after
// which DOS writes the size it has into its entry. Other files need nothing.
void FinishWriting(OpenFileRecord& record, Replies replies);
