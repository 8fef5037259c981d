// The entry the start-up code calls.
#include "stamp/run_sequence.h"

extern "C" [[noreturn]] void DosMain() {
    RunProgram();
}
