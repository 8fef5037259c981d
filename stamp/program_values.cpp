#include "stamp/program_values.h"

#include "support/console/console.h"
#include "support/fail/fatal_error.h"
#include "support/files/text_files.h"
#include "support/run/lifecycle.h"
#include "support/text/text.h"

void StartAfresh() {
    ResetFatalEnd();
    ResetTextMemory();
    ResetConsole();
    ForgetOpenFiles();
    ResetRun();
}
