#include "stamp/program_values.h"

#include "support/files/text_files.h"
#include "support/run/lifecycle.h"
#include "support/text/text.h"

void StartAfresh() {
    ResetTextMemory();
    ForgetOpenFiles();
    ResetRun();
}
