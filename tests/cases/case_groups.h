// The table's cases, a group for each rule, each group in the file named
// after it. RunCases() joins them; every bed runs the joined table.
#pragma once

#include <vector>

#include "tests/cases/case_files.h"
#include "tests/cases/run_cases.h"

namespace cases {

// switch_cases.cpp: each spelling of each switch, the first that decides,
// the words refused and the words ignored.
std::vector<RunCase> SwitchCases();
// configuration_cases.cpp: KESTRUM.CFG's three lines, how they may end,
// what follows them, a byte-order mark, too few lines.
std::vector<RunCase> ConfigurationCases();
// missing_file_cases.cpp: KESTRUM.CFG, the log or the batch file missing.
std::vector<RunCase> MissingFileCases();
// log_cases.cpp: the scan of the log's lines for RING and NMBR, the lines'
// ends, the bytes a line drops, the longest line.
std::vector<RunCase> LogCases();
// number_word_cases.cpp: the word after NMBR, as caller-ID modems write it.
std::vector<RunCase> NumberWordCases();
// number_rule_cases.cpp: the numbers the number rule refuses and keeps.
std::vector<RunCase> NumberRuleCases();
// stamp_cases.cpp: the marker and " BBS", the grouping of ten characters,
// the stamped line when there is no number.
std::vector<RunCase> StampCases();
// batch_line_cases.cpp: the batch file's first line, whatever ends it, as the
// command interpreter runs it once stamped; the rewrite and its failures.
std::vector<RunCase> BatchLineCases();
// status_cases.cpp: the status switch, /E.
std::vector<RunCase> StatusCases();
// trial_cases.cpp: the rows a trial run shows, and how it ends.
std::vector<RunCase> TrialCases();
// name_cases.cpp: names in KESTRUM.CFG that break a rule, and the host's
// names that DOS would refuse.
std::vector<RunCase> NameCases();
// host_device_cases.cpp: the host's devices as the log or the batch file.
std::vector<RunCase> HostDeviceCases();

}  // namespace cases
