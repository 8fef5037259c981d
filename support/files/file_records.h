// The open-file records: the text line files' own state, which only the file
// service sees. Each record knows where it stands, so that a failure that
// ends the run halfway through an opening or a closing can release what it
// holds.
#pragma once

#include "support/dos/os.h"
#include "support/fail/dos_answers.h"
#include "support/files/file_blocks.h"
#include "support/files/full_name.h"
#include "support/files/line_ends.h"
#include "support/files/text_files.h"

// The devices a name of the form "XXXX:" opens instead of a file.
enum class ServiceDevice : uint8_t { None, Keyboard, Screen, Console };

enum class RecordState : uint8_t {
    Free,
    Created,  // holds only the handle of a file just made to be written, while it is closed
    Opening,  // its handle open, the device behind it being asked about
    Open,
    Closing,  // its pending output going out, its handle being closed
    Closed,   // its handle closed, its name still needed by a rewrite
};

// Reading: where the buffer stands in the file and in the data.
struct ReadingState {
    // Where the buffer's first byte lies in a disk file, and how many bytes
    // the read that filled it brought, Ctrl-Z and all (so the file position
    // is their sum).
    uint32_t bufferOffset;
    uint16_t readCount;
    uint16_t validCount;   // bytes the last refill brought, up to a Ctrl-Z that ended the data
    uint16_t position;     // the next byte to deliver
    uint16_t deviceBytes;  // a character device: every byte it delivered, up to 32,768
    // False once the reader has met the end of the data: every request then
    // meets it at once, until the reader is moved back before it.
    bool moreData;
    bool dropsCtrlZ;     // a Ctrl-Z counts for nothing, as a NUL does
    bool namesLines;     // a report of a line too long names it (a trial run)
    bool gathering;      // ReadLine is gathering line number `linesRead`
    uint32_t linesRead;  // delivered or, in a trial run, passed over
    bool offsetsLost;    // a block was read past 4 GiB: the offsets above are no longer kept
    // Whether the file's position can be moved: tried once, before anything
    // is read ahead, as a pipe's cannot.
    enum class PositionMoves : uint8_t { Untried, Yes, No } positionMoves;
};

// A Ctrl-Z ended the data within the buffer.
inline bool EndsInBuffer(const ReadingState& reading) {
    return reading.validCount < reading.readCount;
}

// Writing: what waits in the buffer, and whether the file is still to be cut.
struct WritingState {
    uint16_t waiting;   // bytes in the buffer
    bool emptyPending;  // the file is cut to zero length at its first write-out
    // A rewrite's new file, which an end before it takes the old one's place
    // removes.
    bool replacing;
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

// File numbers run from 1 to 255.
constexpr bool IsFileNumber(uint16_t fileNumber) {
    return fileNumber >= 1 && fileNumber <= 255;
}

// The record of an open file number, or nullptr.
OpenFileRecord* FindRecord(uint16_t fileNumber);
// The record of an open file number; error 52 when there is none.
OpenFileRecord& RecordOf(uint16_t fileNumber);
// A free record, or nullptr.
OpenFileRecord* FindFreeRecord();
OpenFileRecord& RecordInSlot(uint8_t slot);
uint8_t SlotOf(const OpenFileRecord& record);

// What a refused read, write or close of the record's file counts as.
DosFailure TransferOf(const OpenFileRecord& record);

// Closes the handle and frees the record, looking at no reply; a rewrite's
// new file is removed.
void CloseQuietly(OpenFileRecord& record);
