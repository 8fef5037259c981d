// The stamping: the number onto the batch file's first line.
#pragma once

#include "stamp/configuration.h"
#include "stamp/number_verdict.h"
#include "stamp/trial_run.h"
#include "support/text/text.h"

// The number rule's verdict on a number the scan found.
NumberVerdict JudgeNumber(TextView number);

// The batch file's first line, read into `line`, extended with BBS and
// `number` and rewritten as the file's only line; `number` becomes the
// number as stamped (empty when none is). The answer is the scan's `found`,
// or the number rule's verdict on the number. A trial run shows instead,
// once every check of the rewrite has passed, what it read and what it
// would write.
NumberVerdict StampBatchFile(const Settings& settings, Text& number, NumberVerdict found, Text& line,
                             TrialNotes* trial);
