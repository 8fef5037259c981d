// Devices the host program meets as the log or the batch file. The DOS beds
// have device cases of their own (tests/dos/device_cases.cpp).
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> HostDeviceCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // NUL is /dev/null on the host. DOSBox's NUL delivers NUL bytes without
    // end (error 05): the DOS beds' device cases show what each gives.
    add({"NULLOG",
         "a log named NUL stamps the empty number",
         {{"KESTRUM.CFG", Configuration("NUL", "BBSBATCH.BAT", "BBS")}, {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         "",
         Batch("GO BBS \r\n"),
         Where::HostOnly});
    add({"NULBATCH",
         "a batch file named NUL is empty: error 62",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "NUL", "BBS")}, {"FE.LOG", kWorkedLog}},
         255,
         Report(62),
         {},
         Where::HostOnly});

    // A device that delivers bytes without end is read to 32,767 of them,
    // the NULs a line drops included, and the run ends.
    add({"ZERO1",
         "a log that is /dev/zero: error 05, the batch file as it was",
         {{"KESTRUM.CFG", Configuration("/dev/zero", "BBSBATCH.BAT", "BBS")}, {"BBSBATCH.BAT", "GO\r\n"}},
         255,
         Report(5),
         Batch("GO\r\n"),
         Where::HostOnly});
    add({"ZERO2",
         "a batch file that is /dev/zero: error 05",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "/dev/zero", "BBS")}, {"FE.LOG", kWorkedLog}},
         255,
         Report(5),
         {},
         Where::HostOnly});
    return all;
}

}  // namespace cases
