// The reader's core, beside the records: the buffer of a file open for
// reading refilled, and the reader moved.
#pragma once

#include <stdint.h>

#include "support/files/file_records.h"

// Whether a byte is waiting, refilling the buffer when all of it has been
// delivered. The data end when DOS delivers no more bytes or, in a file that
// is no character device, at the first Ctrl-Z; from then on every request
// meets the end at once.
bool HasByte(OpenFileRecord& record);
// A disk file's next block, in place of the buffer's bytes. Its offsets stop
// being kept when a block more could pass 4 GiB.
void ReadNextBlock(OpenFileRecord& record);
constexpr uint32_t kLastKeptOffset = 0xFFFFFFFFu - 0xFFFFu;
// A disk file's block that ends at `end`, or its first, with the reader at
// its start.
void ReadBlockBefore(OpenFileRecord& record, uint32_t end);
// (MoveReaderTo: file_blocks.h.)

// Whether the byte is dropped from the line it stands in.
inline bool IsDropped(const OpenFileRecord& record, uint8_t byte) {
    return byte == kNul || (byte == kEndOfFile && record.reading.dropsCtrlZ);
}
