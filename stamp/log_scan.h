// The scan of the log for the number reported after the last ring.
#pragma once

#include "stamp/number_verdict.h"
#include "stamp/trial_run.h"
#include "support/text/text.h"

// The log named `logPath` into `number`, each line read into `line`, which
// ends holding the last; the answer is what the deciding line gave. A trial
// run (`trial` not null) notes which line decided.
NumberVerdict ScanLog(const Text& logPath, Text& line, Text& number, TrialNotes* trial);
