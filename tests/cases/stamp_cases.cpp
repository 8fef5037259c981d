// The stamping: the batch line extended by " BBS", unless the marker stands
// in it, and by the number as stamped.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> StampCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // " BBS" goes before the number unless the marker stands in the line from
    // column 24 on.
    add({"STAMP1", "marker before column 24: BBS is appended", Setup(kTenDigitLog, kLaunch + "\r\n"), 0, "",
         Batch(kLaunch + " BBS 555-555-0142\r\n")});
    add({"STAMP2", "marker from column 24 on: no BBS", Setup(kTenDigitLog, kLaunch + " BBS\r\n"), 0, "",
         Batch(kLaunch + " BBS 555-555-0142\r\n")});
    add({"STAMP7", "a short line's BBS cannot count", Setup(kTenDigitLog, "GO.BAT 2 BBS\r\n"), 0, "",
         Batch("GO.BAT 2 BBS BBS 555-555-0142\r\n")});
    add({"STAMP5", "an empty marker does not mark a 23-character line",
         Setup(kWorkedLog, "D:\\BBS\\DOORS\\LAUNCH.EXE\r\n", ""), 0, "",
         Batch("D:\\BBS\\DOORS\\LAUNCH.EXE BBS 5550188\r\n")});
    add({"STAMP6", "an empty marker marks a 27-character line", Setup(kWorkedLog, kLaunch + "\r\n", ""), 0, "",
         Batch(kLaunch + " 5550188\r\n")});
    // A number of ten characters is grouped AAA-BBB-CCCC; no number leaves the
    // line ending in a space.
    add({"STAMP10", "ten characters of any kind are grouped", Setup(At26("NMBR = ABCDEFGHIJ"), "GO\r\n"), 0, "",
         Batch("GO BBS ABC-DEF-GHIJ\r\n")});
    add({"STAMP4", "a 7-digit number is not grouped", Setup(kWorkedLog, kLaunch + "\r\n"), 0, "",
         Batch(kLaunch + " BBS 5550188\r\n")});
    add({"STAMP3", "no number: the line ends in a space", Setup(kRingLastLog, kLaunch + "\r\n"), 0, "",
         Batch(kLaunch + " BBS \r\n")});
    // Each run appends: the line keeps what an earlier run stamped.
    add({"TWICE", "two runs append two numbers", Setup(kTenDigitLog, "GO\r\n"), 0, "",
         Batch("GO BBS 555-555-0142 BBS 555-555-0142\r\n"), Where::Both, 2});
    return all;
}

}  // namespace cases
