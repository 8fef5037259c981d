#include "support/command_line.h"

#include "support/entry_point.h"
#include "support/os.h"

// The words are the platform's, as the program was started.
RAISES_NO_ERROR bool CommandLineWord(uint8_t index, TextView& word) {
    ByteSpan found;
    if (!OsCommandWord(index, found)) return false;
    word = {found.bytes, found.length};
    return true;
}
