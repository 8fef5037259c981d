// Text line files: files opened by name under a file number, read line by
// line with an end test, or written line by line, and closed. Every failure
// ends the program through FatalError with its error number. At most
// kFileSlots (os.h) files are open at once; one more is error 7. This header
// is the service's whole face; the rest of this folder is its own: the
// open-file records (file_records), the full names files are opened by
// (full_name), the opening and closing, the reader, the writer, the room a
// rewrite needs (disk_room), and the scan's fast path, which passes over
// lines (line_skipper, word_search), all by the rules of line_ends.h.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

enum class OpenMode : uint8_t { ForReading, ForWriting };
// What a Ctrl-Z in a file read is: the end of its data (an editor's mark at
// the end of KESTRUM.CFG or a batch file), or a byte dropped like a NUL, the
// data going on to the file's real end (a log that a C library's text mode
// appended to after its old mark). From a character device it is an ordinary
// byte unless it is dropped.
enum class CtrlZ : uint8_t { EndsData, Dropped };

void OpenFile(TextView name, uint16_t fileNumber, OpenMode mode, CtrlZ ctrlZ = CtrlZ::EndsData);
// Opens the file for writing as OpenFile does and closes it at once, with
// nothing written: it ends the run as that opening would (a read-only file, a
// write-protected disk, another program holding it), and leaves the file as
// it was. A missing file is not made.
void TryOpeningToWrite(TextView name, uint16_t fileNumber);
// Whether nothing is left to read.
bool AtEnd(uint16_t fileNumber);
// The next line, without its line end, becomes `line`; the old value of `line`
// gives up its room first. The answer is what ended it.
enum class LineEnd : uint8_t { None, LineFeed, CarriageReturn, CrLf };
LineEnd ReadLine(uint16_t fileNumber, Text& line);
// A trial run has the lines of each file it reads named by the name it gives
// (at most kNamedLength bytes of it are kept): should one be too long for a
// text value, the report names the file and the line's number. One file at
// a time is named.
constexpr uint16_t kNamedLength = 80;
void NameLinesInReports(uint16_t fileNumber, TextView name);
// At a fatal end: whether a named line was being read, and if so the name
// of its file and the line's number, counted from 1.
bool NamedLineInReading(TextView& name, uint32_t& lineNumber);
// The scan's fast path. The scan reads every line into `line` and looks for
// two words from `column` on; only the last line that holds either decides.
// Called at the start of a line, this moves the reader past lines that cannot
// change that outcome. Reading on from where it leaves the file ends as
// reading every line would, errors included:
// - of the lines that surely fit into `line` (`growth` bytes of text memory
//   kept for the values the scan may lengthen), only the last that holds a
//   word is left to read;
// - then the next line that might not fit, which the reader meets itself;
// - near the data's end, the last lines too, so that `line` ends as the
//   last line.
void SkipToDecidingLines(uint16_t fileNumber, TextView first, TextView second, uint16_t column, Text& line,
                         uint16_t growth);
// The line end WriteLine puts after a line: CR LF, or for a file whose lines
// end in LF alone, what the platform's shells read there (os.h,
// OsKeepsLineFeedEnds): LF on a host, CR LF on DOS.
enum class LineEnding : uint8_t { CrLf, AsLineFeedFile };
uint16_t LineEndLength(LineEnding ending);
void WriteLine(uint16_t fileNumber, TextView line, LineEnding ending = LineEnding::CrLf);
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
// After a critical error: a file caught being opened or closed no longer
// counts as open, and the handle of one just made is closed.
void ReleaseFilesInTransition();
