// The file service's second face: the blocks of a disk file open for
// reading as its reader holds them, for the room above that passes over the
// lines of a log (support/passing), which reads bytes in place and moves the
// reader. The record stays the service's own: it is only named here. Nothing
// here notes a call site; the caller is itself an entry point.
#pragma once

#include <stdint.h>

#include "support/files/text_files.h"

struct OpenFileRecord;

// The record of a file whose lines may be passed over: a disk file open for
// reading to its real end (its Ctrl-Z dropped), whose position can be moved
// (a pipe's cannot: that is tried once, before anything is read ahead) and
// whose offsets are kept; nullptr for any other. A file number that is not
// open for reading ends the run as AtEnd's would.
OpenFileRecord* FileToPassOver(uint16_t fileNumber);

struct FileBlock {
    const uint8_t* bytes;
    uint32_t offset;  // of bytes[0] in the file
    uint16_t count;
};

// The block the reader holds, and the size blocks are read in.
FileBlock HeldBlock(const OpenFileRecord& record);
uint16_t BlockSize(const OpenFileRecord& record);
// The next block in place of the held one: false once the data have ended,
// or once its offsets could no longer be kept (OffsetsKept).
bool ReadBlockOn(OpenFileRecord& record);
bool OffsetsKept(const OpenFileRecord& record);
// The block that holds the byte just before `end`, at or before the end of
// the data, where the reader has been: the held one when it does, or else the
// block read that ends at `end` (or the file's first), with the reader at its
// start.
FileBlock BlockBefore(OpenFileRecord& record, uint32_t end);

// Where the reader stands, and the reader moved to an offset at or before the
// data's end; the held block is kept when the offset lies within it.
uint32_t ReaderOffset(const OpenFileRecord& record);
void MoveReaderTo(OpenFileRecord& record, uint32_t offset);
// As AtEnd and ReadLine see the file: past the dropped bytes at the reader's
// position, whether a byte that counts is waiting; and the bytes up to the
// next line end as `line`, with what ended it.
bool HasData(OpenFileRecord& record);
LineEnd GatherLine(OpenFileRecord& record, Text& line);

// Where the file's lines are named in reports (a trial run), the lines that
// begin in [from, to) counted as read (`from` a line's start, `to` one or the
// end of the dropped bytes after it), so that a named
// line has its number; the reader is left where it stands.
void CountLinesPassed(OpenFileRecord& record, uint32_t from, uint32_t to);
