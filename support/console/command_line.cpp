#include "support/console/command_line.h"

#include "support/dos/os.h"
#include "support/fail/entry_point.h"

// The words are the platform's, as the program was started.
RAISES_NO_ERROR bool CommandLineWord(uint8_t index, TextView& word) {
    return OsCommandWord(index, word);
}
