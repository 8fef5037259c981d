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
    uint16_t validCount;  // reading: bytes the last refill brought
    uint16_t position;    // reading: next byte to deliver; writing: bytes waiting
    uint8_t* buffer;
    FullName fullName;  // for the same-file check; empty for a service device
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
// Passes over lines, unread, in which neither word occurs anywhere: such lines
// are never delivered by ReadLine afterwards. It may stop before such a line,
// at the start of any line, but never passes a line that holds either word.
void SkipLinesWithout(uint16_t fileNumber, TextView first, TextView second);
void WriteLine(uint16_t fileNumber, TextView line);
void CloseFile(uint16_t fileNumber);

// At every end: each open file closed with its pending output written. It
// raises nothing: the run is ending already.
void CloseOpenFiles();
// After a critical error: the file being opened or closed no longer counts as open.
void ReleaseFileInTransit();
// No file open, as at start.
void ForgetOpenFiles();
