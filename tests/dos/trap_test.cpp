// TRAPTEST.COM P strikes an overflow trap in the program's own code, TRAPTEST
// S one in support code, after the run's start has put the program's
// handlers in place; the report says which error each gave.
#include "platform/dos/dos_call.h"
#include "support/run/lifecycle.h"
#include "tests/dos/traps.h"

extern "C" [[noreturn]] void DosMain() {
    PrepareRun();
    char words[8];
    CommandTail(words, sizeof(words));
    if (words[0] == 'P') OverflowInOwnCode();
    if (words[0] == 'S') OverflowInSupport();
    EndRun(0);
}
