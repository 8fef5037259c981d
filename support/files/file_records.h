// The open-file records: the text line files' own state, which only the file
// service sees (the opening, reading, writing and skipping halves). Each
// record knows where it stands, so that a failure that ends the run halfway
// through an opening or a closing can release what it holds.
#pragma once

#include "support/dos/dos_answers.h"
#include "support/dos/os.h"
#include "support/files/full_name.h"
#include "support/files/line_ends.h"
#include "support/files/line_skipper.h"
#include "support/files/text_files.h"

// The devices a name of the form "XXXX:" opens instead of a file.
enum class ServiceDevice : uint8_t { None, Keyboard, Screen, Console };

enum class RecordState : uint8_t {
    Free,
    Created,  // holds only the handle of a file just made to be written, while it is closed
    Opening,  // its handle open, the device behind it being asked about
    Open,
    Closing,  // its pending output going out, its handle being closed
};

// Reading: where the buffer stands in the file and in the data.
struct ReadingState {
    // Where the buffer's first byte lies in a disk file, and how many bytes
    // the read that filled it brought, Ctrl-Z and all (so the file position
    // is their sum).
    uint32_t bufferOffset;
    uint16_t readCount;
    uint16_t validCount;   // bytes the last refill brought, up to a Ctrl-Z
    uint16_t position;     // the next byte to deliver
    uint16_t deviceBytes;  // a character device: every byte it delivered, up to 32,768
    bool moreData;         // cleared for good once the end of the data is met
    bool endsInBuffer;     // a Ctrl-Z ended the data within the buffer
    bool dropsCtrlZ;       // a Ctrl-Z counts for nothing, as a NUL does
    bool namesLines;       // a report of a line too long names it (a trial run)
    bool gathering;        // ReadLine is gathering line number `linesRead`
    uint32_t linesRead;
    bool offsetsLost;     // a block was read past 4 GiB: the offsets above are no longer kept
    LinePassing passing;  // the scan's fast path
};

// Writing: what waits in the buffer, and whether the file is still to be cut.
struct WritingState {
    uint16_t waiting;   // bytes in the buffer
    bool emptyPending;  // the file is cut to zero length at its first write-out
};

// What every open file has, and the state of its mode.
struct OpenFileRecord {
    uint8_t* buffer;
    uint16_t bufferSize;
    uint16_t handle;
    RecordState state;
    uint8_t fileNumber;  // while opening, open or closing
    OpenMode mode;
    ServiceDevice device;
    bool characterDevice;  // one byte at a time, raw, Ctrl-Z an ordinary byte
    ReadingState reading;
    WritingState writing;
    FullName fullName;  // for the same-file check; empty for a service device
};

// Writes go out in blocks of this size on every platform.
constexpr uint16_t kWriteBlockSize = 512;

// The record of an open file number, or nullptr.
OpenFileRecord* FindRecord(uint16_t fileNumber);
// The record of an open file number; error 52 when there is none.
OpenFileRecord& RecordOf(uint16_t fileNumber);
// A free record, or nullptr.
OpenFileRecord* FreeRecord();
OpenFileRecord& RecordInSlot(uint8_t slot);
uint8_t SlotOf(const OpenFileRecord& record);

// What a refused read, write or close of the record's file counts as.
DosFailure TransferOf(const OpenFileRecord& record);

// Closes the handle and frees the record, looking at no reply.
void CloseQuietly(OpenFileRecord& record);

// Reading: whether a byte is waiting, refilling the buffer when all of it has
// been delivered. The data end when DOS delivers no more bytes or, in a file
// that is no character device, at the first Ctrl-Z; from then on every request
// meets the end at once.
bool HasByte(OpenFileRecord& record);
// Reading a disk file: the next block, in place of the buffer's bytes. Its
// offsets stop being kept when a block more could pass 4 GiB.
void ReadNextBlock(OpenFileRecord& record);
constexpr uint32_t kLastKeptOffset = 0xFFFFFFFFu - 0xFFFFu;
// Reading a disk file: the reader moved to a file offset before the end of the
// data, or to it; the buffer is kept when the offset lies within it.
void MoveReaderTo(OpenFileRecord& record, uint32_t offset);
// Reading a disk file: the block that ends at `end` (or the file's first
// block), with the reader at its start; `end` lies at or before the end of
// the data, where the reader has been.
void ReadBlockBefore(OpenFileRecord& record, uint32_t end);
// Reading: whether the byte is dropped from the line it stands in.
inline bool IsDropped(const OpenFileRecord& record, uint8_t byte) {
    return byte == kNul || (byte == kEndOfFile && record.reading.dropsCtrlZ);
}
// Reading: past the dropped bytes at the reader's position, whether a byte
// that counts is waiting.
bool HasData(OpenFileRecord& record);
// Reading: the bytes up to the next line end become `line`, as ReadLine gives
// them; the answer is what ended it.
LineEnd GatherLine(OpenFileRecord& record, Text& line);

// Writing: bytes to the file, cut to zero length first while that is pending;
// a short write closes the file, keeping what was written, before error 61.
void WriteBytesOut(OpenFileRecord& record, const uint8_t* bytes, uint16_t count);
// The bytes waiting in the buffer, written out.
void WriteOut(OpenFileRecord& record);
