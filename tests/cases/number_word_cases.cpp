// The number word: the word after NMBR, past the spaces and one "=" or ":",
// as the caller-ID modems write their reports.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> NumberWordCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // Reports as caller-ID modems really write them: a caller's name and the
    // number dialled after the number, numbers longer or shorter than ten,
    // one space more or none, other prefixes. A keyword counts where it
    // begins a word; the number is the word after NMBR, of 20 bytes at most.
    auto fd = [](const std::string& text) { return "12/22 14:05:23 FD MODEM: " + text + "\r\n"; };
    const std::string kRing = fd("RING");
    const std::string kNumber = fd("NMBR = 5555550142");
    struct ReportCase {
        const char* name;
        const char* what;
        std::string log;
        std::string stamped;
    };
    const ReportCase kReports[] = {
        {"NAME1", "a caller's name holding RING inside a word", kRing + kNumber + fd("NAME = SPRINGFIELD MO"),
         "555-555-0142"},
        {"NAME2", "a caller's name holding RING at a word's end", kRing + kNumber + fd("NAME = HERRING J"),
         "555-555-0142"},
        {"NAME3", "a name holding NMBR inside a word", kRing + kNumber + fd("NAME = XNMBRX"), "555-555-0142"},
        {"DDN", "the number dialled after it (DDN_NMBR)", kRing + kNumber + fd("DDN_NMBR = 5555551234"),
         "555-555-0142"},
        {"ELEVEN", "eleven digits", kRing + fd("NMBR = 15555550142"), "15555550142"},
        {"PLUS", "an international number", kRing + fd("NMBR = +442079460123"), "+442079460123"},
        {"SPACES2", "two spaces before the =", kRing + fd("NMBR  = 5555550142"), "555-555-0142"},
        {"NOSPACE", "no space around the =", kRing + fd("NMBR=5555550142"), "555-555-0142"},
        {"COLON", "a colon for the =", kRing + fd("NMBR: 5555550142"), "555-555-0142"},
        {"WORD20", "a word of 20 bytes", kRing + fd("NMBR = 12345678901234567890"), "12345678901234567890"},
        {"WORD21", "a word of 21 bytes is no number", kNumber + kRing + fd("NMBR = 123456789012345678901"), ""},
        {"EMPTYNO", "a report with nothing after the =", kNumber + kRing + fd("NMBR ="), ""},
        {"AFTER", "text after the number", kRing + fd("NMBR = 5555550142 (LINE 2)"), "555-555-0142"},
        {"RINGING", "RINGING is a ring", kNumber + fd("RINGING"), ""},
        {"LETTER26", "a keyword at column 26 after a letter counts",
         kRing + "12/22 14:05:23 FD MODEM:xNMBR = 5550188\r\n", "5550188"},
        {"LETTER27", "a keyword after a letter past column 26 does not",
         kRing + kNumber + "12/22 14:05:23 FD MODEM: xRING\r\n", "555-555-0142"},
        {"PREFIX27", "a 27-character prefix",
         "12-22-2026 14:05:23 MODEM: RING\r\n12-22-2026 14:05:23 MODEM: NMBR = 5555550142\r\n", "555-555-0142"},
    };
    for (const ReportCase& c : kReports) {
        add({c.name, std::string("a number report with ") + c.what, Setup(c.log, "GO\r\n"), 0, "",
             Batch("GO BBS " + c.stamped + "\r\n")});
    }
    return all;
}

}  // namespace cases
