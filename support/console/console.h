// The console: whether the standard handles are the console, the screen
// operations of the missing-file end, and the program's own output. This
// room also reads the command line's words.
#pragma once

#include "support/text/text.h"

// Set once at start: whether standard input, and the handle the program's
// messages go to (standard output on DOS, standard error on a host), are a
// character device that the system marks as console input or console output.
extern bool StandardInputIsConsole;
extern bool MessageOutputIsConsole;
void NoteConsoles();

// Every cell a blank in light grey on black, the cursor at row 1, column 1.
void ClearScreen();
// The BEL character to the message output.
void SoundBell();
void SetCursor(uint8_t row, uint8_t column);
// The text at the cursor, then the cursor to column 1 of the next row; with
// the message output not the console, the text and a line end go there.
void WriteScreenLine(TextView text);

// Where the program's own output goes. What the user asked to see (the usage,
// the version, a trial run) goes to standard output, and a byte refused there
// ends the run with error 57. A message (a refused switch) goes to the
// message output, and a byte refused there is dropped: the run is ending.
enum class Stream : uint8_t { Output, Messages };
// The text, each LF in it ending a line as the platform's text does.
void Write(Stream stream, TextView text);
void WriteDecimal(Stream stream, uint32_t value);
// The bytes between quotes, each outside printable ASCII as <XX>, its code in
// hexadecimal: nothing a caller or a command line sent reaches the terminal
// as a control sequence.
void WriteShown(Stream stream, TextView bytes);

// The fatal end's report goes to the message output too, written as Write,
// WriteDecimal and WriteShown (without the quotes) write, but raising
// nothing and noting no call site: once a byte is refused, or a critical
// error abandons it, the rest of the report is dropped, so that the report
// never runs into itself.
void WriteToReport(TextView text);
void WriteDecimalToReport(uint32_t value);
void WriteShownToReport(TextView bytes);

// The usage's closing line, in the words the platform's users know: on DOS
// the errorlevel and KESTRUM.DOC, on a host the exit status and the manual.
TextView UsageClosing();

// For a process that runs the core more than once (the tests): the message
// output taken to be able to take a report, as the loader leaves it. A real
// run starts so and never calls it.
void ResetConsole();
