#include "tests/cases/run_cases.h"

#include <stdio.h>

#include <algorithm>

#include "tests/blackbox/host_run.h"
#include "tests/cases/case_files.h"

namespace cases {
namespace {

const std::string kTenDigitLog = At26("RING") + At26("DATE = 1222") + At26("NMBR = 5555550142") + At26("NAME = O");
const std::string kRingLastLog = kTenDigitLog + At26("RING");
const std::string kLaunch = "D:\\BBS\\DOORS\\LAUNCH.EXE /N2";

// What a trial run writes for Setup's files, up to its configuration rows.
std::string TrialStart(const std::string& marker) {
    return "KESTRUM trial run: nothing is written.\r\n"
           "Log:              \"FE.LOG\"\r\n"
           "Batch file:       \"BBSBATCH.BAT\"\r\n"
           "Marker:           " +
           marker + "\r\n";
}

// The whole of it: each row as it stands after its label, from the marker on.
std::string TrialOutput(const std::string& marker, const std::string& deciding, const std::string& found,
                        const std::string& stamped, const std::string& now, const std::string& after,
                        const std::string& dropped = "none") {
    return TrialStart(marker) + "Deciding line:    " + deciding + "\r\nNumber found:     " + found +
           "\r\nNumber stamped:   " + stamped + "\r\nBatch line now:   " + now + "\r\nBatch line after: " + after +
           "\r\nLines dropped:    " + dropped + "\r\nRewrite:          a new file beside it takes its place\r\n";
}

std::vector<RunCase> MakeCases() {
    using namespace std::string_literals;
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

    // Reports as caller-ID modems really write them: a caller's name and the
    // number dialled after the number, numbers longer or shorter than ten,
    // one space more or none, other prefixes. A keyword counts where it
    // begins a word; the number is the word after NMBR, of 20 bytes at most.
    {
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
    }

    // Logs as front ends, editors and file transfers write them: every line
    // end, a C library's text-mode append after its Ctrl-Z, a Ctrl-Z a caller
    // forged, runs of NULs. The newest call decides every time.
    {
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
            add({name, std::string("a log of ") + log.first + ": the newest call decides", Setup(log.second, "GO\r\n"),
                 0, "", Batch("GO BBS 555-555-0142\r\n")});
        }
    }

    // The stamping's worked examples.
    add({"STAMP1", "marker before column 24: BBS is appended", Setup(kTenDigitLog, kLaunch + "\r\n"), 0, "",
         Batch(kLaunch + " BBS 555-555-0142\r\n")});
    add({"STAMP2", "marker from column 24 on: no BBS", Setup(kTenDigitLog, kLaunch + " BBS\r\n"), 0, "",
         Batch(kLaunch + " BBS 555-555-0142\r\n")});
    add({"STAMP3", "no number: the line ends in a space", Setup(kRingLastLog, kLaunch + "\r\n"), 0, "",
         Batch(kLaunch + " BBS \r\n")});
    add({"STAMP4", "a 7-digit number is not grouped", Setup(kWorkedLog, kLaunch + "\r\n"), 0, "",
         Batch(kLaunch + " BBS 5550188\r\n")});
    add({"STAMP5", "an empty marker does not mark a 23-character line",
         Setup(kWorkedLog, "D:\\BBS\\DOORS\\LAUNCH.EXE\r\n", ""), 0, "",
         Batch("D:\\BBS\\DOORS\\LAUNCH.EXE BBS 5550188\r\n")});
    add({"STAMP6", "an empty marker marks a 27-character line", Setup(kWorkedLog, kLaunch + "\r\n", ""), 0, "",
         Batch(kLaunch + " 5550188\r\n")});
    add({"STAMP7", "a short line's BBS cannot count", Setup(kTenDigitLog, "GO.BAT 2 BBS\r\n"), 0, "",
         Batch("GO.BAT 2 BBS BBS 555-555-0142\r\n")});
    add({"STAMP8", "an empty first line", Setup(kTenDigitLog, "\r\nSECOND\r\n"), 0, "",
         Batch(" BBS 555-555-0142\r\n")});
    add({"STAMP9", "every later line is dropped", Setup(kWorkedLog, "GO\r\nLINE 2\r\nLINE 3\r\n"), 0, "",
         Batch("GO BBS 5550188\r\n")});
    add({"STAMP10", "ten characters of any kind are grouped", Setup(At26("NMBR = ABCDEFGHIJ"), "GO\r\n"), 0, "",
         Batch("GO BBS ABC-DEF-GHIJ\r\n")});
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
    // The stamped file run by the command interpreter, whatever ended its
    // first line: the number, itself the name of a command here, arrives as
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
    add({"TWICE", "two runs append two numbers", Setup(kTenDigitLog, "GO\r\n"), 0, "",
         Batch("GO BBS 555-555-0142 BBS 555-555-0142\r\n"), Where::Both, 2});

    // Numbers a caller can forge to reach the command interpreter.
    add({"FORGE1", "a redirection is no number", Setup(At26("NMBR = 12>AUTOEX"), "GO\r\n"), 0, "",
         Batch("GO BBS \r\n")});
    add({"FORGE2", "a pipe is no number", Setup(At26("NMBR = 1|DEL *.*"), "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    add({"FORGE3", "a variable is no number", Setup(At26("NMBR = %COMSPEC%"), "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    add({"FORGE4", "an escape byte is no number", Setup(At26("NMBR = 555\x1b[2J"), "GO\r\n"), 0, "",
         Batch("GO BBS \r\n")});
    // Only one parameter of digits, letters, +, - and . passes: one row for
    // each class of character a shell acts on, then a few numbers that are
    // kept.
    const std::pair<const char*, const char*> kRefused[] = {
        {"FORGE5", "555\t0188"},
        {"FORGE14", "--rm"},
        {"FORGE15", "-rf"},
        {"FORGE16", ".."},
        {"FORGE17", "..........."},
        {"FORGE18", ".5550188"},
        {"FORGE19", "CON"},
        {"FORGE20", "prn"},
        {"FORGE21", "Aux.TXT"},
        {"FORGE22", "NUL."},
        {"FORGE23", "com4"},
        {"FORGE24", "LPT1.55"},
        {"FORGE13", "ECHO&HACK"},
        {"FORGE6", ";reboot"},
        {"FORGE7", "$(reboot)"},
        {"FORGE8", "`reboot`"},
        {"FORGE9", "a'b\"c(d)"},
        {"FORGE10", "C:\\*.?"},
        {"FORGE11", "!~{}#"},
        {"FORGE12",
         "555\xe9"
         "0142"},
    };
    for (const auto& [name, number] : kRefused) {
        add({name, std::string("a number holding ") + number + " is no number",
             Setup(At26(std::string("NMBR = ") + number), "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    }
    const std::pair<const char*, const char*> kKept[] = {
        {"KEEP1", "O"},    {"KEEP2", "P"},       {"KEEP3", "+555.0142"}, {"KEEP4", "555-0188"},
        {"KEEP5", "COM5"}, {"KEEP6", "CONSOLE"}, {"KEEP7", "LPT1X"},     {"KEEP8", "5.-"}};
    for (const auto& [name, number] : kKept) {
        add({name, std::string("the number ") + number + " is kept",
             Setup(At26(std::string("NMBR = ") + number), "GO\r\n"), 0, "",
             Batch(std::string("GO BBS ") + number + "\r\n")});
    }

    // The switches, in every spelling, touch no file; the first word that is
    // a switch decides. A word that begins with "/" or "-" and spells no
    // switch exactly is refused, touching no file either; any other word is
    // ignored, and so is every word after "--".
    const std::vector<CaseFile> example = Setup(kTenDigitLog, kLaunch + "\r\n");
    const std::string version = "KESTRUM " KESTRUM_VERSION_TEXT "\r\n";
    const std::string trial =
        TrialOutput("\"BBS\"", "3 \"12-22-26 10:41:07 [MDM]  NMBR = 5555550142\"", "\"5555550142\"", "\"555-555-0142\"",
                    "\"D:\\BBS\\DOORS\\LAUNCH.EXE /N2\"", "\"D:\\BBS\\DOORS\\LAUNCH.EXE /N2 BBS 555-555-0142\"");
    auto refusal = [](const std::string& shown) {
        return "No such switch: \"" + shown + "\". /? or --help shows the usage.\r\n";
    };
    struct SwitchCase {
        const char* name;
        std::vector<std::string> words;
        std::string output;
        int status = 0;
    };
    const SwitchCase kSwitchCases[] = {
        {"HELP1", {"/?"}, DocumentedDosUsage()},
        {"HELP2", {"-h"}, DocumentedDosUsage()},
        {"HELP3", {"--help"}, DocumentedDosUsage()},
        {"VERSION1", {"/V"}, version},
        {"VERSION2", {"/v"}, version},
        {"VERSION3", {"-V"}, version},
        {"VERSION4", {"--version"}, version},
        {"TRIAL1", {"/T"}, trial},
        {"TRIAL2", {"/t"}, trial},
        {"TRIAL3", {"-n"}, trial},
        {"TRIAL4", {"--dry-run"}, trial},
        {"TRIAL5", {"BBS", "/t", "/?"}, trial},
        {"TRIAL6", {"/T", "/V"}, trial},
        {"TRIAL11", {"-n", "--", "-v"}, trial},
        {"REFUSE1", {"-node2"}, refusal("-node2"), 255},
        {"REFUSE2", {"/Tx"}, refusal("/Tx"), 255},
        {"REFUSE3", {"--helpme"}, refusal("--helpme"), 255},
        {"REFUSE4", {"/T/V"}, refusal("/T/V"), 255},
        {"REFUSE5", {"/V/T"}, refusal("/V/T"), 255},
        {"REFUSE6", {"-nV"}, refusal("-nV"), 255},
        {"REFUSE7", {"-"}, refusal("-"), 255},
        {"REFUSE8", {"/"}, refusal("/"), 255},
        {"REFUSE9", {"-v"}, refusal("-v"), 255},
        {"REFUSE10", {"-N"}, refusal("-N"), 255},
        {"REFUSE11", {"--DRY-RUN"}, refusal("--DRY-RUN"), 255},
        {"REFUSE12", {"--dry-run=1"}, refusal("--dry-run=1"), 255},
        {"REFUSE13", {"/H"}, refusal("/H"), 255},
        {"REFUSE14", {"-?"}, refusal("-?"), 255},
        {"REFUSE15", {"BBS", "/T", "/x"}, refusal("/x"), 255},
        {"REFUSE16", {"---"}, refusal("---"), 255},
        {"REFUSE17", {"/T\x1b[2J"}, refusal("/T<1B>[2J"), 255},
    };
    for (const SwitchCase& c : kSwitchCases) {
        std::string words;
        for (const std::string& word : c.words) words += (words.empty() ? "" : " ") + word;
        RunCase run{c.name, words + " touches no file", example, c.status, c.output, example};
        run.arguments = c.words;
        if (run.name.rfind("HELP", 0) == 0) run.hostOutput = DocumentedHostUsage();
        add(run);
    }
    add({"REFUSE18",
         "a refused switch looks at no file, not even for KESTRUM.CFG",
         {},
         255,
         refusal("/x"),
         {},
         Where::Both,
         1,
         "",
         {"/x"}});
    // Under DOS a Tab separates words as a space does: the switch after one
    // counts (where it did not, "NODE2<Tab>/V" would be one word, ignored).
    {
        RunCase tab{"TAB1",        "a Tab separates the words of the command line", example, 0, version, example,
                    Where::DosOnly};
        tab.arguments = {"NODE2\t/V"};
        add(tab);
    }
    // Words that look like no switch are ignored, as a BBS may pass some, and
    // so is every word after "--": the run stamps.
    const std::vector<std::string> kIgnored[] = {{"BBS", "NODE2"}, {"--", "-n"}, {"--", "/x", "--help"}};
    for (size_t i = 0; i < std::size(kIgnored); ++i) {
        RunCase run{"ARGS" + std::to_string(i + 1),          "other words are ignored: the run stamps", example, 0, "",
                    Batch(kLaunch + " BBS 555-555-0142\r\n")};
        run.arguments = kIgnored[i];
        add(run);
    }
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

    // The configuration file.
    add({"CFG1",
         "a third line without a line end",
         {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS"}, {"FE.LOG", kWorkedLog}, {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         "",
         Batch("GO BBS 5550188\r\n")});
    add({"CFG2",
         "lines after the third, and a Ctrl-Z, change nothing",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "BBS") + "NONE.LOG\r\n\x1a"
                                                                           "junk"},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         "",
         Batch("GO BBS 5550188\r\n")});
    add({"CFG3",
         "an empty third line is an empty marker",
         {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n\r\n"},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", "D:\\BBS\\DOORS\\LAUNCH.EXE /N2\r\n"}},
         0,
         "",
         Batch(kLaunch + " 5550188\r\n")});
    add({"CFG4",
         "two lines: error 62 before the log and the batch file are looked at",
         {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n"}},
         255,
         Report(62)});
    add({"CFG5",
         "lines ended by LF alone, as a Unix editor saves them",
         {{"KESTRUM.CFG", "FE.LOG\nBBSBATCH.BAT\nBBS\n"}, {"FE.LOG", kWorkedLog}, {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         "",
         Batch("GO BBS 5550188\r\n")});
    add({"CFG6", "an empty configuration: error 62", {{"KESTRUM.CFG", ""}}, 255, Report(62)});
    add({"CFG7",
         "a Ctrl-Z before the third line: error 62",
         {{"KESTRUM.CFG",
           "FE.LOG\r\nBBSBATCH.BAT\r\n\x1a"
           "BBS\r\n"}},
         255,
         Report(62)});
    add({"CFG8",
         "lower-case names find upper-case files, with / as separator",
         {{"KESTRUM.CFG", Configuration("logs/fe.log", "bbs/go.bat", "BBS")},
          {"LOGS/FE.LOG", kWorkedLog},
          {"BBS/GO.BAT", "GO\r\n"}},
         0,
         "",
         {{"BBS/GO.BAT", "GO BBS 5550188\r\n"}}});
    add({"CFG9",
         "upper-case names find lower-case files",
         {{"KESTRUM.CFG", Configuration("LOGS\\FE.LOG", "BBS\\GO.BAT", "BBS")},
          {"logs/fe.log", kWorkedLog},
          {"bbs/go.bat", "GO\r\n"}},
         0,
         "",
         {{"bbs/go.bat", "GO BBS 5550188\r\n"}},
         Where::Both});
    add({"CFG10",
         "a space before the log's name is part of it",
         {{"KESTRUM.CFG", Configuration(" FE.LOG", "BBSBATCH.BAT", "BBS")},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", "GO\r\n"}},
         0,
         kLogMessage,
         Batch("GO\r\n")});
    add({"CFG11",
         "a marker keeps its case",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", "bbs")},
          {"FE.LOG", kWorkedLog},
          {"BBSBATCH.BAT", kLaunch + " BBS\r\n"}},
         0,
         "",
         Batch(kLaunch + " BBS BBS 5550188\r\n")});
    // A KESTRUM.CFG that an editor saved as UTF-8, with its byte-order mark.
    for (const char* end : {"\r\n", "\n"}) {
        std::string e = end;
        add({e == "\n" ? "CFGBOM2" : "CFGBOM1",
             std::string("a byte-order mark before KESTRUM.CFG's first line, lines ended by ") +
                 (e == "\n" ? "LF" : "CR LF"),
             {{"KESTRUM.CFG",
               "\xEF\xBB\xBF"
               "FE.LOG" +
                   e + "BBSBATCH.BAT" + e + "BBS" + e},
              {"FE.LOG", kWorkedLog},
              {"BBSBATCH.BAT", "GO\r\n"}},
             0,
             "",
             Batch("GO BBS 5550188\r\n")});
    }

    // The status switch: every kind of "no number" ends with status 1, a
    // number with 0, a failure with 255; the run stamps as without it.
    {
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
            {"STATUS5",
             "a log with no report",
             Setup(At26("CONNECT 2400"), "GO\r\n"),
             {"/E"},
             1,
             "",
             Batch("GO BBS \r\n")},
            {"STATUS6", "a ring after the number", Setup(kRingLastLog, "GO\r\n"), {"/E"}, 1, "", Batch("GO BBS \r\n")},
            {"STATUS7",
             "a refused number",
             Setup(At26("NMBR = ;reboot"), "GO\r\n"),
             {"/E"},
             1,
             "",
             Batch("GO BBS \r\n")},
            {"STATUS8",
             "a number too long",
             Setup(At26("NMBR = 123456789012345678901"), "GO\r\n"),
             {"/E"},
             1,
             "",
             Batch("GO BBS \r\n")},
            {"STATUS9",
             "a report without a number",
             Setup(At26("NMBR ="), "GO\r\n"),
             {"/E"},
             1,
             "",
             Batch("GO BBS \r\n")},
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
    }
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
    // A trial run names the line too long for a text value: the file as
    // KESTRUM.CFG gives it, and the line's number among the lines read.
    {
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
    }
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
    add({"BADNAME",
         "a batch name the full-name rules would cut, used as the host has it",
         {{"KESTRUM.CFG", Configuration("FE.LOG", "LOGFILE12.BAT", "BBS")},
          {"FE.LOG", kWorkedLog},
          {"LOGFILE12.BAT", "GO\r\n"}},
         0,
         "",
         {{"LOGFILE12.BAT", "GO BBS 5550188\r\n"}},
         Where::HostOnly});
    for (RunCase& c : NameCases()) add(std::move(c));
    return all;
}

}  // namespace

namespace {

// The block of lines after `opening` in a document, up to the line `closing`,
// each line ended by `lineEnd`, `indent` bytes taken off the start of each.
std::string Block(const std::string& path, const std::string& opening, const std::string& closing, size_t indent,
                  const std::string& lineEnd) {
    std::string text = ReadFileBytes(path);
    size_t at = text.find(opening);
    if (at == std::string::npos) return "<no usage in " + path + ">";
    at += opening.size();
    std::string block;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == closing) break;
        block += line.substr(std::min(indent, line.size())) + lineEnd;
        at = end + 1;
    }
    return block;
}

}  // namespace

std::string DocumentedHostUsage() {
    return Block(KESTRUM_SOURCE_DIR "/README.md", "`kestrum --help` shows:\n\n```text\n", "```", 0, "\n");
}

std::string DocumentedDosUsage() {
    std::string usage =
        Block(KESTRUM_SOURCE_DIR "/platform/dos/dist/KESTRUM.DOC", "KESTRUM /? shows:\n\n", "", 4, "\r\n");
    size_t version = usage.find("@KESTRUM_VERSION@");
    if (version != std::string::npos) usage.replace(version, 17, KESTRUM_VERSION_TEXT);
    return usage;
}

bool TouchesNoFile(const RunCase& c) {
    return !c.arguments.empty() && c.after.size() == c.files.size() &&
           std::equal(c.files.begin(), c.files.end(), c.after.begin(),
                      [](const CaseFile& a, const CaseFile& b) { return a.name == b.name && a.bytes == b.bytes; });
}

HostOutput AsOnHost(const std::string& dos) {
    size_t messages = MessagesStart(dos);
    auto lines = [](const std::string& text) {
        std::string ended;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            ended += text[i];
        }
        return ended;
    };
    return {lines(dos.substr(0, messages)), lines(dos.substr(messages))};
}

const std::vector<RunCase>& RunCases() {
    static const std::vector<RunCase> all = MakeCases();
    return all;
}

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name << " (" << c.what << ")";
}

void ExpectEnd(const std::string& what, int expectedStatus, const std::string& expectedOutput,
               const std::string& status, const std::string& output) {
    EXPECT_EQ(status, std::to_string(expectedStatus)) << what;
    EXPECT_TRUE(OutputMatches(expectedOutput, output))
        << what << "\n  expected: " << Shown(expectedOutput) << "\n  output:   " << Shown(output);
}

void ExpectCaseEnd(const RunCase& c, const std::string& status, const std::string& output,
                   const std::function<std::string(const std::string& name)>& fileOf) {
    ExpectEnd(c.what, c.status, c.output, status, output);
    for (const CaseFile& file : c.after) {
        std::string bytes = fileOf(file.name);
        EXPECT_EQ(bytes, file.bytes) << c.what << ": " << file.name << "\n  " << Shown(bytes);
    }
}

void ExpectHostCaseEnd(const RunCase& c, const std::string& directory, const std::string& status,
                       const HostOutput& written, const std::function<std::string(const std::string& name)>& fileOf) {
    HostOutput expected = c.hostOutput.empty() ? AsOnHost(c.output) : HostOutput{c.hostOutput, ""};
    if (!c.hostCause.empty()) expected.errors += "kestrum: " + directory + c.hostCause + "\n";
    ExpectEnd(c.what + " (standard error)", c.status, expected.errors, status, written.errors);
    ExpectEnd(c.what + " (standard output)", c.status, expected.output, status, written.output);
    for (const CaseFile& file : c.hostAfter.empty() ? c.after : c.hostAfter) {
        std::string bytes = fileOf(file.name);
        EXPECT_EQ(bytes, file.bytes) << c.what << ": " << file.name << "\n  " << Shown(bytes);
    }
}

std::string NameOfCase(const testing::TestParamInfo<RunCase>& info) {
    return info.param.name;
}

bool OutputMatches(const std::string& expected, const std::string& output) {
    if (expected.size() != output.size()) return false;
    size_t location = expected.find("XXXX:XXXX");
    for (size_t i = 0; i < expected.size(); ++i) {
        bool wild = location != std::string::npos && i >= location && i < location + 9 && i != location + 4;
        if (wild) {
            char c = output[i];
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
        } else if (expected[i] != output[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace cases
