// The command line: the words the program was started with, after its name.
#pragma once

#include <stdint.h>

#include "support/text/text.h"

// The word at `index`, counted from 0; false past the last.
bool CommandLineWord(uint8_t index, TextView& word);
