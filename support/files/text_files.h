// Text line files: files opened by name under a file number, read line by
// line with an end test, or written line by line, and closed. Every failure
// ends the program through FatalError with its error number. At most
// kFileSlots (os.h) files are open at once; one more is error 7. This header
// is the service's face, with file_blocks.h, the blocks of a file read in
// place for the room above that passes over a log's lines, and line_ends.h,
// the rules lines are read by; the rest of the room is the service's own.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

enum class OpenMode : uint8_t { ForReading, ForWriting };
// What a file read is. In a text file a Ctrl-Z ends the data (an editor's
// mark at the end of KESTRUM.CFG or a batch file). A log is another
// program's, which may hold it open, in any sharing mode, while it writes:
// it is opened as the existence check opens it (OpenToReadAsHeld, in
// support/probe), and its Ctrl-Z is a byte dropped like a NUL, the data going
// on to the file's real end (a log that a C library's text mode appended to
// after its old mark). From a character device a Ctrl-Z is an ordinary byte
// unless it is dropped.
enum class FileKind : uint8_t { Text, Log };

void OpenFile(TextView name, uint16_t fileNumber, OpenMode mode, FileKind kind = FileKind::Text);
// Whether nothing is left to read.
bool AtEnd(uint16_t fileNumber);
// The next line, without its line end, becomes `line`; the old value of `line`
// gives up its room first. The answer is what ended it.
enum class LineEnd : uint8_t { None, LineFeed, CarriageReturn, CrLf };
LineEnd ReadLine(uint16_t fileNumber, Text& line);
// How many lines are left to read, passed over without being stored, so
// that no line is too long for it: to the data's end, which it reads. A
// character device, which may deliver lines without end, is not read:
// kLinesNotCounted.
constexpr uint32_t kLinesNotCounted = 0xFFFFFFFFu;
uint32_t LinesLeft(uint16_t fileNumber);
// A trial run has the lines of each file it reads named by the name it gives
// (at most kNamedLength bytes of it are kept): should one be too long for a
// text value, the report names the file and the line's number. One file at
// a time is named.
constexpr uint16_t kNamedLength = 80;
void NameLinesInReports(uint16_t fileNumber, TextView name);
// At a fatal end: whether a named line was being read, and if so the name
// of its file and the line's number, counted from 1.
bool NamedLineInReading(TextView& name, uint32_t& lineNumber);
// The number of the line last read, counted from 1: in a file whose lines
// are named, the lines passed over counted too.
uint32_t LinesRead(uint16_t fileNumber);
// The line end WriteLine puts after a line: CR LF, or for a file whose lines
// end in LF alone, what the platform's shells read there (os.h,
// OsKeepsLineFeedEnds): LF on a host, CR LF on DOS.
enum class LineEnding : uint8_t { CrLf, AsLineFeedFile };
void WriteLine(uint16_t fileNumber, TextView line, LineEnding ending = LineEnding::CrLf);
// The named file rewritten with `line` and its line end as its only content,
// under `fileNumber`: opened to write as OpenFile opens it (the file is not
// cut yet), the disk asked whether it has room for the new content (error 61
// when it has not even in place of the old, the file as it was; nothing is
// asked of a device, a pipe, or a drive that cannot answer), then the line
// written to a new file that takes the file's place, or, where that cannot
// be, written in place. A trial run (`writes` false) stops before writing and
// closes the file as it was, and makes no missing file. The answer is the way
// the file is, or would be, written.
enum class RewriteWay : uint8_t {
    NewFile,
    Device,         // in place, as every way that follows
    NoRoomForCopy,  // the disk holds the new content only in place of the old
    NoNewFile,      // none can be made beside it (a name ending in $$$ on DOS, a full directory)
    OtherLinks,     // those that Replacement (os.h) gives
    OtherOwner,
    ClosedDirectory,
};
RewriteWay RewriteWithLine(TextView name, uint16_t fileNumber, TextView line, LineEnding ending, bool writes);
void CloseFile(uint16_t fileNumber);

// At the run's start: the file service gives the fatal end its steps.
void PrepareFiles();

// At every end: each open file closed with its pending output written. It
// raises nothing: the run is ending already.
void CloseOpenFiles();
// After a critical error: a file caught being opened or closed no longer
// counts as open, and the handle of one just made is closed.
void ReleaseFilesInTransition();

// For a process that runs the core more than once (the tests): no file open,
// none in transit, none named, as the loader leaves them. A real run starts
// so and never calls it.
void ForgetOpenFiles();
