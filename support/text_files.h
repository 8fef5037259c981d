// Text line files: files opened by name under a file number, read line by
// line with an end test, or written line by line, and closed. Every failure
// ends the program through FatalError with its error number. At most
// kFileSlots (os.h) files are open at once; one more is error 7.
#pragma once

#include <stdint.h>

#include "support/text.h"

enum class OpenMode : uint8_t { ForReading, ForWriting };

void OpenFile(TextView name, uint16_t fileNumber, OpenMode mode);
// Opens the file for writing as OpenFile does and closes it at once, with
// nothing written: it ends the run as that opening would (a read-only file, a
// write-protected disk, another program holding it), and leaves the file as
// it was. A missing file is not made.
void TryOpeningToWrite(TextView name, uint16_t fileNumber);
// Whether nothing is left to read.
bool AtEnd(uint16_t fileNumber);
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
