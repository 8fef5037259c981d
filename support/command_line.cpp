#include "support/command_line.h"

#include "support/os.h"

// Raises no error: the words are the platform's, as the program was started.
bool CommandLineWord(uint8_t index, TextView& word) {
    CommandWord found;
    if (!OsCommandWord(index, found)) return false;
    word = {found.bytes, found.length};
    return true;
}
