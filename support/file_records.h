// The open-file records shared by the opening, reading and writing halves of
// the text line files.
#pragma once

#include "support/os.h"
#include "support/text_files.h"

extern OpenFileRecord FileRecords[kFileSlots];

// The record of an open file number, or nullptr.
OpenFileRecord* FindRecord(uint16_t fileNumber);
// The record of an open file number; error 52 when there is none.
OpenFileRecord& RecordOf(uint16_t fileNumber);

// The error number of a failed read, write or close; a critical error takes
// the run's critical-error path from here.
uint16_t TransferError(const OpenFileRecord& record, const DosReply& reply);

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

// Writing: bytes to the file, cut to zero length first while that is pending;
// a short write closes the file, keeping what was written, before error 61.
void WriteBytesOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count);
// The bytes waiting in the buffer, written out.
void WriteOut(OpenFileRecord& record);
