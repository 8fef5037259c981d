// The open-file records shared by the opening, reading and writing halves of
// the text line files.
#pragma once

#include "support/dos_answers.h"
#include "support/os.h"
#include "support/text_files.h"

extern OpenFileRecord FileRecords[kFileSlots];

// The record of an open file number, or nullptr.
OpenFileRecord* FindRecord(uint16_t fileNumber);
// The record of an open file number; error 52 when there is none.
OpenFileRecord& RecordOf(uint16_t fileNumber);

// What a refused read, write or close of the record's file counts as.
DosFailure TransferOf(const OpenFileRecord& record);

// Closes the handle and frees the record, looking at no reply.
void CloseQuietly(OpenFileRecord& record);

// The file being opened or closed, for a critical error that strikes meanwhile.
void NoteInTransit(OpenFileRecord* record, uint16_t handle);
void NoteTransitOver();

// Reading: whether a byte is waiting, refilling the buffer when all of it has
// been delivered. The data end when DOS delivers no more bytes or, in a file
// that is no character device, at the first Ctrl-Z; from then on every request
// meets the end at once.
bool HasByte(OpenFileRecord& record);
// Reading a disk file: the next block, in place of the buffer's bytes. Its
// offsets stop being kept, and no more lines are passed over, when a block
// more could pass 4 GiB.
void ReadNextBlock(OpenFileRecord& record);
constexpr uint32_t kLastKeptOffset = 0xFFFFFFFFu - 0xFFFFu;
// Reading a disk file: blocks read on, while the buffer ends at or before
// `limit` and its offsets are kept, each in place of the last; `lastByte`
// then holds the last byte of the block before the buffer's. False once the
// data have ended, with the buffer holding their last block.
bool PassBlocks(OpenFileRecord& record, uint32_t limit, uint8_t& lastByte);
// Reading a disk file: the reader moved to a file offset before the end of the
// data, or to it; the buffer is kept when the offset lies within it.
void MoveReaderTo(OpenFileRecord& record, uint32_t offset);
// Reading a disk file: the block that ends at `end` (or the file's first
// block), with the reader at its start; `end` lies at or before the end of
// the data, where the reader has been.
void ReadBlockBefore(OpenFileRecord& record, uint32_t end);
// Reading: the bytes up to the next line end become `line`, as ReadLine gives them.
void GatherLine(OpenFileRecord& record, Text& line);

// Writing: bytes to the file, cut to zero length first while that is pending;
// a short write closes the file, keeping what was written, before error 61.
void WriteBytesOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count);
// The bytes waiting in the buffer, written out.
void WriteOut(OpenFileRecord& record);
