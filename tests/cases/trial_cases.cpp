// A trial run's rows: the configuration, the deciding line, the number found
// and as stamped or why none is, the batch line now and after, the lines
// dropped; and its end, as a run's wherever the run would end first.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> TrialCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // A number refused, and why.
    add({"TRIAL7",
         "a trial run shows a refused number and escapes a control byte",
         Setup(At26("RING") + At26("NMBR = 555\x1b[2J"), "GO\nECHO second\n"),
         0,
         TrialOutput("\"BBS\"", "2 \"12-22-26 10:41:07 [MDM]  NMBR = 555<1B>[2J\"", "\"555<1B>[2J\"",
                     "\"\" (refused: not digits, letters, + - and . alone)", "\"GO\"", "\"GO BBS \"",
                     "1, the line after the first"),
         Batch("GO\nECHO second\n"),
         Where::Both,
         1,
         "",
         {"/T"}});
    const std::pair<const char*, const char*> kTrialRefusals[] = {
        {"-rf", "begins with - or ."},
        {"Con.Log", "a DOS device name"},
        // CLOCK$ is a DOS device too, refused already for its "$".
        {"CLOCK$", "not digits, letters, + - and . alone"},
    };
    for (size_t i = 0; i < std::size(kTrialRefusals); ++i) {
        const auto& [number, reason] = kTrialRefusals[i];
        std::string logLine = "12-22-26 10:41:07 [MDM]  NMBR = " + std::string(number);
        RunCase run{"TRIALNO" + std::to_string(i + 1),
                    std::string("a trial run says why ") + number + " is refused",
                    Setup(At26("RING") + logLine + "\r\n", "GO\r\n"),
                    0,
                    TrialOutput("\"BBS\"", "2 \"" + logLine + "\"", "\"" + std::string(number) + "\"",
                                std::string("\"\" (refused: ") + reason + ")", "\"GO\"", "\"GO BBS \""),
                    Batch("GO\r\n")};
        run.arguments = {"/T"};
        add(run);
    }
    // No number, and why.
    add({"TRIAL8",
         "a trial run over a log that decides nothing",
         Setup(At26("CONNECT 2400"), "GO\r\n", ""),
         0,
         TrialOutput("\"\"", "none (no RING or NMBR from column 26 on)", "\"\"", "\"\" (no number: no line decides)",
                     "\"GO\"", "\"GO BBS \""),
         Batch("GO\r\n"),
         Where::Both,
         1,
         "",
         {"/T"}});
    add({"TRIAL12",
         "a trial run over a number report whose field holds spaces alone finds no number",
         Setup(At26("RING") + At26("NMBR =" + std::string(12, ' ')), "GO\r\n"),
         0,
         TrialOutput("\"BBS\"", "2 \"12-22-26 10:41:07 [MDM]  NMBR =            \"", "\"\"",
                     "\"\" (no number: the number report holds none)", "\"GO\"", "\"GO BBS \""),
         Batch("GO\r\n"),
         Where::Both,
         1,
         "",
         {"/T"}});
    // A trial run that cannot go on ends as the run would.
    add({"TRIAL9",
         "a trial run ends as a run for a missing file",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")}, {"FE.LOG", kWorkedLog}},
         0,
         TrialStart("\"BBS\"") + "Not found:        the batch file, looked for as \"BBSBATCH.BAT\"\r\n" + kBatchMessage,
         {{"FE.LOG", kWorkedLog}, {"BBSBATCH.BAT", "<missing>"}},
         Where::Both,
         1,
         "",
         {"/T"}});
    add({"TRIAL10",
         "a trial run ends as a run for an empty batch file",
         Setup(kWorkedLog, ""),
         255,
         TrialStart("\"BBS\"") + Report(62),
         Batch(""),
         Where::Both,
         1,
         "",
         {"/T"}});

    // A trial run names the line too long for a text value: the file as
    // KESTRUM.CFG gives it, and the line's number among the lines read.
    auto named = [](const std::string& line) { return "\r\n" + line + " is longer than 32,767 bytes" + Report(5); };
    const std::string kLongLine = std::string(40000, 'x') + "\r\n";
    RunCase log{"TRIALL1",
                "a trial run on a log whose third line is 40,000 bytes names it",
                {{"KESTRUM.CFG", Configuration("LOGS\\FE.LOG", "BBSBATCH.BAT", "BBS")},
                 {"LOGS/FE.LOG", At26("RING") + At26("NMBR = 5555550142") + kLongLine + At26("OK")},
                 {"BBSBATCH.BAT", "GO\r\n"}},
                255,
                "KESTRUM trial run: nothing is written.\r\nLog:              \"LOGS\\FE.LOG\"\r\n"
                "Batch file:       \"BBSBATCH.BAT\"\r\nMarker:           \"BBS\"\r\n" +
                    named("LOGS\\FE.LOG line 3"),
                Batch("GO\r\n")};
    log.arguments = {"/T"};
    add(log);
    RunCase dropped{"TRIALL2",
                    "a trial run counts the lines a Ctrl-Z and NULs leave",
                    Setup(At26("RING") + "\x1a" + std::string(3000, '\0') + kLongLine, "GO\r\n"),
                    255,
                    TrialStart("\"BBS\"") + named("FE.LOG line 2"),
                    Batch("GO\r\n")};
    dropped.arguments = {"/T"};
    add(dropped);
    RunCase configuration{"TRIALL3",
                          "a trial run on a KESTRUM.CFG whose second line is too long names it",
                          {{"KESTRUM.CFG", "FE.LOG\r\n" + kLongLine + "BBS\r\n"}},
                          255,
                          "KESTRUM trial run: nothing is written.\r\n" + named("KESTRUM.CFG line 2")};
    configuration.arguments = {"-n"};
    add(configuration);
    RunCase batch{"TRIALL4",
                  "a trial run on a batch file whose first line is too long names it",
                  Setup(kWorkedLog, kLongLine),
                  255,
                  TrialStart("\"BBS\"") + named("BBSBATCH.BAT line 1"),
                  Batch(kLongLine)};
    batch.arguments = {"-n"};
    add(batch);
    return all;
}

}  // namespace cases
