// TRAPTEST.COM P strikes an overflow trap in the program's own code, TRAPTEST
// S one in support code, after the run's start has put the program's
// handlers in place; the report says which error each gave.
#include "support/run/lifecycle.h"
#include "tests/dos/helper_dos.h"
#include "tests/dos/traps.h"

extern "C" [[noreturn]] void DosMain() {
    PrepareRun();
    char word[2];
    TailWord(0, word);
    if (word[0] == 'P') OverflowInOwnCode();
    if (word[0] == 'S') OverflowInSupport();
    EndRun(0);
}
