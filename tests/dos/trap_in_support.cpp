// Not listed in KESTRUM_DOS_OWN_CODE: compiled as support code.
#include "tests/dos/traps.h"

void OverflowInSupport() {
    STRIKE_OVERFLOW_TRAP();
    __builtin_unreachable();
}
