// The status switch: the run does as it does without it, but ends with
// status 1 when the batch line it leaves holds no caller's number.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> StatusCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // The status switch: every kind of "no number" ends with status 1, a
    // number with 0, a failure with 255; the run stamps as without it.
    struct StatusCase {
        const char* name;
        const char* what;
        std::vector<CaseFile> files;
        std::vector<std::string> words;
        int status;
        std::string output;
        std::vector<CaseFile> after;
    };
    const std::vector<CaseFile> kNoConfiguration = {{"FE.LOG", kWorkedLog}, {"BBSBATCH.BAT", "GO\r\n"}};
    const std::vector<CaseFile> kNoLog = {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")},
                                          {"BBSBATCH.BAT", "GO\r\n"}};
    const std::vector<CaseFile> kNoBatch = {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")},
                                            {"FE.LOG", kWorkedLog}};
    const StatusCase kStatusCases[] = {
        {"STATUS1", "a number stamped", Setup(kWorkedLog, "GO\r\n"), {"/E"}, 0, "", Batch("GO BBS 5550188\r\n")},
        {"STATUS2", "no KESTRUM.CFG", kNoConfiguration, {"/e"}, 1, kConfigurationMessage, kNoConfiguration},
        {"STATUS3", "no log", kNoLog, {"-e"}, 1, kLogMessage, kNoLog},
        {"STATUS4", "no batch file", kNoBatch, {"--exit-code"}, 1, kBatchMessage, kNoBatch},
        {"STATUS5", "a log with no report", Setup(At26("CONNECT 2400"), "GO\r\n"), {"/E"}, 1, "", Batch("GO BBS \r\n")},
        {"STATUS6", "a ring after the number", Setup(kRingLastLog, "GO\r\n"), {"/E"}, 1, "", Batch("GO BBS \r\n")},
        {"STATUS7", "a refused number", Setup(At26("NMBR = ;reboot"), "GO\r\n"), {"/E"}, 1, "", Batch("GO BBS \r\n")},
        {"STATUS8",
         "a number too long",
         Setup(At26("NMBR = 123456789012345678901"), "GO\r\n"),
         {"/E"},
         1,
         "",
         Batch("GO BBS \r\n")},
        {"STATUS9", "a report without a number", Setup(At26("NMBR ="), "GO\r\n"), {"/E"}, 1, "", Batch("GO BBS \r\n")},
        {"STATUS10", "a failure", Setup(kWorkedLog, ""), {"/E"}, 255, Report(62), Batch("")},
        {"STATUS11",
         "NODE2 and then the switch",
         Setup(kWorkedLog, "GO\r\n"),
         {"NODE2", "/E"},
         0,
         "",
         Batch("GO BBS 5550188\r\n")},
    };
    for (const StatusCase& c : kStatusCases) {
        RunCase run{c.name, std::string("the status switch after ") + c.what, c.files, c.status, c.output, c.after};
        run.arguments = c.words;
        add(run);
    }
    // In a trial run, before it or after it, it gives the status the run
    // would end with; nothing is written.
    const std::vector<CaseFile> kRingLast = Setup(kRingLastLog, "GO\r\n");
    const std::string kTrial = TrialOutput("\"BBS\"", "5 \"12-22-26 10:41:07 [MDM]  RING\"", "\"\"",
                                           "\"\" (no number: the last report is a ring)", "\"GO\"", "\"GO BBS \"");
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"-n", "-e"}, std::vector<std::string>{"/E", "/T"}}) {
        RunCase run{words[0] == "-n" ? "STATUST1" : "STATUST2",
                    "the status switch in a trial run, " + words[0] + " first",
                    kRingLast,
                    1,
                    kTrial,
                    kRingLast};
        run.arguments = words;
        add(run);
    }
    return all;
}

}  // namespace cases
