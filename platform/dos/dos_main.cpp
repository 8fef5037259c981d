// The entry the start-up code calls.
#include "stamp/stages.h"

extern "C" [[noreturn]] void DosMain() {
    RunProgram();
}
