// A missing file: each is looked for before it is first opened, and the first
// one missing ends the run with its message and status 0.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> MissingFileCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // The three missing-file ends, with standard output redirected.
    add({"MISS1", "no KESTRUM.CFG, whatever else is missing", {}, 0, kConfigurationMessage});
    add({"MISS2",
         "KESTRUM.CFG only in another directory",
         {{"OTHER/KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")}, {"FE.LOG", ""}},
         0,
         kConfigurationMessage});
    add({"MISS3",
         "log and batch file missing: the log message",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")}},
         0,
         kLogMessage});
    add({"MISS4",
         "batch file missing",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")}, {"FE.LOG", kWorkedLog}},
         0,
         kBatchMessage});
    add({"MISS5", "an empty log name", {{"KESTRUM.CFG", Configuration("", "BBSBATCH.BAT", "BBS")}}, 0, kLogMessage});
    return all;
}

}  // namespace cases
