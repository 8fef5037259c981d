// The log's scan: the last line from column 26 on that holds RING or NMBR
// decides, whatever ends the lines and whatever bytes a line drops; a line
// too long to read fails the run wherever it stands.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> LogCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // The scan's worked example and its edge cases.
    add({"SCAN1", "the worked example: the number after the last ring", Setup(kWorkedLog, kLaunch + "\r\n"), 0, "",
         Batch(kLaunch + " BBS 5550188\r\n")});
    add({"SCAN2", "a ring as the last report leaves no number", Setup(kRingLastLog, "GO\r\n"), 0, "",
         Batch("GO BBS \r\n")});
    add({"SCAN3", "an empty log", Setup("", "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    add({"SCAN4", "the later of two number reports wins",
         Setup(At26("NMBR = 5555550142") + At26("NMBR = 5550188"), "GO\r\n"), 0, "", Batch("GO BBS 5550188\r\n")});
    add({"SCAN5", "a 29-character NMBR line wipes the number",
         Setup(At26("NMBR = 5555550142") + At26("NMBR"), "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    add({"SCAN6", "spaces around the number field go", Setup(At26("NMBR =   5550188 ") + At26("xyz"), "GO\r\n"), 0, "",
         Batch("GO BBS 5550188\r\n")});
    add({"SCAN7", "the word after NMBR wherever the keyword stood", Setup(At26("xx NMBR 5555550142"), "GO\r\n"), 0, "",
         Batch("GO BBS 555-555-0142\r\n")});
    add({"SCAN8", "keywords in another case, or before column 26, are no reports",
         Setup(At26("NMBR = 5555550142") + At26("ring") + At26("Nmbr = 1234567") +
                   std::string("12-22-26 10:41:07 [MDM]RING\r\n"),
               "GO\r\n"),
         0, "", Batch("GO BBS 555-555-0142\r\n")});
    add({"SCAN9", "a line holding both keywords sets the number", Setup(At26("NMBR = 5550188   RING"), "GO\r\n"), 0, "",
         Batch("GO BBS 5550188\r\n")});
    add({"SCAN10", "a NUL byte inside a keyword is dropped",
         Setup(At26("RING") + "12-22-26 10:41:07 [MDM]  NM" + std::string(1, '\0') + "BR = 5550188\r\n", "GO\r\n"), 0,
         "", Batch("GO BBS 5550188\r\n")});
    add({"SCAN11", "an LF alone ends a line, so a RING after it stands at column 24",
         Setup(At26("NMBR = 5550188") + "x\n" + std::string(23, '.') + "RING\r\n", "GO\r\n"), 0, "",
         Batch("GO BBS 5550188\r\n")});

    // Logs as front ends, editors and file transfers write them: every line
    // end, a C library's text-mode append after its Ctrl-Z, a Ctrl-Z a caller
    // forged, runs of NULs. The newest call decides every time.
    auto call = [](const std::string& number, const std::string& end) {
        return At26("RING").substr(0, 29) + end + At26("NMBR = " + number).substr(0, 42) + end;
    };
    const std::string kOld = "5555550001";
    const std::string kNew = "5555550142";
    const std::string kNuls(70000, '\0');
    const std::pair<const char*, std::pair<const char*, std::string>> kLogs[] = {
        {"LFLOG", {"lines ended by LF alone", call(kOld, "\n") + call(kNew, "\n")}},
        {"CRLOG", {"lines ended by CR alone", call(kOld, "\r") + call(kNew, "\r")}},
        {"MIXLOG", {"CR LF, LF and CR in one log", call(kOld, "\r\n") + call(kOld, "\n") + call(kNew, "\r")}},
        {"CRNULLF", {"a NUL between CR and LF", call(kOld, "\r\n") + call(kNew, std::string("\r\0\n", 3))}},
        {"CTRLZ1",
         {"a Ctrl-Z that a text-mode append left, then a later call",
          call(kOld, "\r\n") + "\x1a" + call(kNew, "\r\n")}},
        {"CTRLZ2",
         {"a Ctrl-Z inside the number field", call(kOld, "\r\n") + At26("RING") +
                                                  At26("NMBR = 555\x1a"
                                                       "5550142")}},
        {"NULRUN1", {"a run of NULs between two calls", call(kOld, "\r\n") + kNuls + call(kNew, "\r\n")}},
        {"NULRUN2", {"NULs after the last call, as a preallocated log", call(kNew, "\r\n") + kNuls}},
    };
    for (const auto& [name, log] : kLogs) {
        add({name, std::string("a log of ") + log.first + ": the newest call decides", Setup(log.second, "GO\r\n"), 0,
             "", Batch("GO BBS 555-555-0142\r\n")});
    }

    // A log line that cannot be read fails the run wherever it stands, so
    // the batch file stays as it was.
    add({"LONGLOG1", "a quiet log line past 32,767 characters after the call: error 05",
         Setup(kTenDigitLog + std::string(40000, 'x') + "\r\n" + At26("OK"), "GO\r\n"), 255, Report(5),
         Batch("GO\r\n")});
    add({"LONGLOG2", "a quiet log line past the text memory the marker leaves: error 14",
         Setup(kTenDigitLog + std::string(30000, 'x') + "\r\n" + At26("OK"), "GO\r\n", std::string(30000, 'M')), 255,
         Report(14), Batch("GO\r\n")});
    add({"LONGLOG3", "a log line past both limits: error 14, as the memory runs out first",
         Setup(kTenDigitLog + std::string(40000, 'x') + "\r\n" + At26("OK"), "GO\r\n", std::string(30000, 'M')), 255,
         Report(14), Batch("GO\r\n")});
    add({"LONGLOG4", "a quiet log line of exactly 32,767 characters after the call",
         Setup(kTenDigitLog + std::string(32767, 'x') + "\r\n" + At26("OK"), "GO\r\n"), 0, "",
         Batch("GO BBS 555-555-0142\r\n")});
    add({"LONGLOG5", "a line past 32,767 after a Ctrl-Z is read all the same: error 05",
         Setup(kTenDigitLog + "\x1a" + std::string(40000, 'x'), "GO\r\n"), 255, Report(5), Batch("GO\r\n")});
    return all;
}

}  // namespace cases
