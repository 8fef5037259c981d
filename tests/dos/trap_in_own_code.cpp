// Listed in KESTRUM_DOS_OWN_CODE: compiled as the program's own code.
#include "tests/dos/traps.h"

void OverflowInOwnCode() {
    STRIKE_OVERFLOW_TRAP();
    __builtin_unreachable();
}
