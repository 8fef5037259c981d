// The console: whether the standard handles are the console, and the screen
// operations of the missing-file end.
#pragma once

#include "support/text.h"

// Set once at start: a character device that the system marks as console
// input or console output.
extern bool StandardInputIsConsole;
extern bool StandardOutputIsConsole;
void NoteConsoles();

// Every cell a blank in light grey on black, the cursor at row 1, column 1.
void ClearScreen();
// The BEL character to standard output.
void SoundBell();
void SetCursor(uint8_t row, uint8_t column);
// The text at the cursor, then the cursor to column 1 of the next row; with
// standard output not the console, the text and CR LF go to standard output.
void WriteScreenLine(TextView text);
// The bytes to standard output, as they are; a number in decimal.
void WriteOutput(TextView bytes);
void WriteOutputDecimal(uint32_t value);
