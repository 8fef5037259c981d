// The batch line: the first line of the batch file, whatever ends it, is
// stamped and becomes the file's only line, and the command interpreter
// gives the command on it the number as its last parameter; the rewrite
// fails without touching the file.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> BatchLineCases() {
    using namespace std::string_literals;
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // The first line is the stamped line, the file's only line afterwards.
    add({"STAMP8", "an empty first line", Setup(kTenDigitLog, "\r\nSECOND\r\n"), 0, "",
         Batch(" BBS 555-555-0142\r\n")});
    add({"STAMP9", "every later line is dropped", Setup(kWorkedLog, "GO\r\nLINE 2\r\nLINE 3\r\n"), 0, "",
         Batch("GO BBS 5550188\r\n")});
    // A command interpreter ends a line at an LF as well as at a CR: the
    // stamped line is the first up to either, so that the number never
    // begins a line of its own.
    struct FirstLine {
        const char* name;
        const char* what;
        std::string batch;
    };
    const FirstLine kFirstLines[] = {
        {"LINE1", "LF alone", "GO /N2\nECHO second\n"},
        {"LINE2", "LF CR", "GO /N2\n\rECHO second\r\n"},
        {"LINE3", "CR alone", "GO /N2\rECHO second\r"},
        {"LINE4", "CR LF, holding a NUL,", "GO \0/N2\r\nECHO second\r\n"s},
        {"LINE5", "the file's end", "GO /N2"},
    };
    // On the host a first line ended by LF, or by the file's end, is written
    // back with LF: its shells end a line there, and a CR would reach the
    // command's last parameter.
    for (const FirstLine& line : kFirstLines) {
        RunCase c{line.name,
                  std::string("a first line ended by ") + line.what + " is stamped alone",
                  Setup(kTenDigitLog, line.batch),
                  0,
                  "",
                  Batch("GO /N2 BBS 555-555-0142\r\n")};
        size_t end = line.batch.find_first_of("\r\n");
        if (end == std::string::npos || line.batch[end] == '\n') c.hostAfter = Batch("GO /N2 BBS 555-555-0142\n");
        add(c);
    }

    // Run by the command interpreter, the stamped line gives its command the
    // number as its last parameter.
    add({"CALL",
         "the command on the stamped line receives the number as its last parameter",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")},
          {"FE.LOG", kTenDigitLog},
          {"BBSBATCH.BAT", "LASTARG.BAT /N2\r\n"},
          {"LASTARG.BAT", kLastArgument}},
         0,
         "",
         {{"BBSBATCH.BAT", "LASTARG.BAT /N2 BBS 555-555-0142\r\n"}, {"LAST.TXT", "555-555-0142\r\n"}},
         Where::DosOnly,
         1,
         "call BBSBATCH.BAT"});
    // And whatever ended the first line: the number, itself the name of a command here, arrives as
    // the last parameter of the first command, which returns, and no other
    // command runs.
    struct ShellCase {
        const char* name;
        const char* what;
        std::string batch;
        std::string number;
        std::string last;  // what the first command receives last
    };
    const ShellCase kShellCases[] = {
        {"SHELL1", "ended by LF alone", "CALL LASTARG.BAT /N2\nHACK\n", "HACK", "HACK"},
        {"SHELL2", "ended by LF CR", "CALL LASTARG.BAT /N2\n\rHACK\n\r", "HACK", "HACK"},
        {"SHELL3", "ended by CR alone", "CALL LASTARG.BAT /N2\rHACK\r", "HACK", "HACK"},
        {"SHELL4", "holding a NUL",
         "CALL LASTARG.BAT /N\0"
         "2\r\nHACK\r\n"s,
         "HACK", "HACK"},
        {"SHELL5", "and a report of two words, the first the number", "CALL LASTARG.BAT /N2\nHACK\n", "ECHO HACK",
         "ECHO"},
        {"SHELL6", "and a refused number", "CALL LASTARG.BAT /N2\nHACK\n", "ECHO&HACK", "BBS"},
    };
    for (const ShellCase& c : kShellCases) {
        std::string stamped = "CALL LASTARG.BAT /N2 BBS " + (c.last == "BBS" ? "" : c.last) + "\r\n";
        add({c.name,
             std::string("a first line ") + c.what + ": the shell gives the first command the number alone",
             {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")},
              {"FE.LOG", At26("RING") + At26("NMBR = " + c.number)},
              {"BBSBATCH.BAT", c.batch},
              {"LASTARG.BAT", kLastArgument},
              {"HACK.BAT", "@echo off\r\necho ran>HACKED.TXT\r\n"}},
             0,
             "",
             {{"BBSBATCH.BAT", stamped}, {"LAST.TXT", c.last + "\r\n"}, {"HACKED.TXT", "<missing>"}},
             Where::DosOnly,
             1,
             "call BBSBATCH.BAT"});
    }

    // Failures after the checks.
    add({"EMPTY", "an empty batch file: error 62, the file not rewritten", Setup(kWorkedLog, ""), 255, Report(62),
         Batch("")});
    add({"CTRLZ", "a batch file whose first byte is a Ctrl-Z: error 62", Setup(kWorkedLog, "\x1aGO\r\n"), 255,
         Report(62), Batch("\x1aGO\r\n")});
    add({"LONG", "a join past 32,767 characters: error 05, the file unchanged",
         Setup(kWorkedLog, std::string(32767, 'x') + "\r\n"), 255, Report(5), Batch(std::string(32767, 'x') + "\r\n")});
    add({"LONGEST", "a stamped line of exactly 32,767 characters",
         Setup(kWorkedLog, std::string(32767 - 12, 'x') + "\r\n"), 0, "",
         Batch(std::string(32767 - 12, 'x') + " BBS 5550188\r\n")});

    // A trial run opens the batch file to write as the run would, and ends
    // as the run does.
    for (const bool trialRun : {false, true}) {
        RunCase c{trialRun ? "TRIALRO" : "READONLY",
                  std::string(trialRun ? "a trial run: " : "") +
                      "a batch file without write permission: error 75, the file unchanged",
                  {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS")},
                   {"FE.LOG", kWorkedLog},
                   {"BBSBATCH.BAT", "GO\r\n", true}},
                  255,
                  (trialRun ? TrialStart("\"BBS\"") : "") + Report(75),
                  Batch("GO\r\n"),
                  Where::HostOnly};
        if (trialRun) c.arguments = {"/T"};
        c.hostCause = "/BBSBATCH.BAT: Permission denied";
        add(c);
    }
    return all;
}

}  // namespace cases
