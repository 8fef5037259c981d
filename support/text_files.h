// Text line files: files opened by name under a file number, read line by
// line with an end test, or written line by line, and closed. Every failure
// ends the program through FatalError with its error number.
#pragma once

#include <stdint.h>

#include "support/full_name.h"
#include "support/text.h"

enum class OpenMode : uint8_t { ForReading, ForWriting };

// The devices a name of the form "XXXX:" opens instead of a file.
enum class ServiceDevice : uint8_t { None, Keyboard, Screen, Console };

enum class LinePassing : uint8_t { Untried, Possible, Impossible };

struct OpenFileRecord {
    uint8_t fileNumber;  // 0 while the record is free
    OpenMode mode;
    uint16_t handle;
    ServiceDevice device;
    bool moreData;         // cleared for good once the end of the data is met
    bool endsInBuffer;     // a Ctrl-Z ended the data within the buffer
    bool emptyPending;     // the file is cut to zero length at its first write-out
    bool characterDevice;  // one byte at a time, raw, Ctrl-Z an ordinary byte
    uint16_t bufferSize;
    uint16_t validCount;  // reading: bytes the last refill brought, up to a Ctrl-Z
    uint16_t position;    // reading: next byte to deliver; writing: bytes waiting
    uint8_t* buffer;
    FullName fullName;  // for the same-file check; empty for a service device
    // Reading a disk file: where the buffer's first byte lies in the file, and
    // how many bytes the read that filled it brought, Ctrl-Z and all (so the
    // file position is their sum).
    uint32_t bufferOffset;
    uint16_t readCount;
    // Whether lines may be passed over: only in a file whose position can be
    // moved (not a pipe) and whose offsets stay below 4 GiB.
    LinePassing passing;
    // What SkipToDecidingLines does next: move on to `skipTo` once the reader
    // is before it, and leave the lines before `plainUntil` to the reader.
    uint32_t skipTo;
    uint32_t plainUntil;
};

// At most this many files are open at once; one more is error 7.
constexpr uint8_t kFileSlots = 4;
// Writes go out in blocks of this size on every platform.
constexpr uint16_t kWriteBlockSize = 512;

void OpenFile(TextView name, uint16_t fileNumber, OpenMode mode);
// -1 when nothing is left to read, otherwise 0.
int16_t AtEnd(uint16_t fileNumber);
// The next line, without its line end, becomes `line`; the old value of `line`
// gives up its room first.
void ReadLine(uint16_t fileNumber, Text& line);
// For a scan that reads every line into `line` and looks for two words from
// `column` on, where only the last line holding either decides: moves the
// reader, at the start of a line, past lines that cannot change the scan's
// outcome, so that reading on from where it leaves the file ends the same as
// reading every line would, errors included. Up to the next line that might
// not fit into `line` (with `growth` bytes of text memory kept for values the
// scan may lengthen meanwhile), only the last line holding a word is left to
// read, then that line that might not fit itself; before the end of the data,
// the last lines are left to read too, so `line` ends as the last line.
void SkipToDecidingLines(uint16_t fileNumber, TextView first, TextView second, uint16_t column, Text& line,
                         uint16_t growth);
void WriteLine(uint16_t fileNumber, TextView line);
// How many bytes a disk file open for reading holds, or kUnknownLength (a
// device, a pipe).
uint32_t LengthOfFile(uint16_t fileNumber);
constexpr uint32_t kUnknownLength = 0xFFFFFFFFu;
// Error 61 unless the disk that holds the file named can take `newBytes` in
// place of the `heldBytes` it holds now: its free clusters and the file's own.
// Nothing is asked for an unknown length, nor of a drive that cannot answer.
void RequireRoomToRewrite(TextView name, uint32_t heldBytes, uint32_t newBytes);
void CloseFile(uint16_t fileNumber);

// At every end: each open file closed with its pending output written. It
// raises nothing: the run is ending already.
void CloseOpenFiles();
// After a critical error: the file being opened or closed no longer counts as open.
void ReleaseFileInTransit();
