// The number rule: a number reaches the batch line only as one parameter of
// digits, ASCII letters, + - and ., not beginning with - or . and naming no
// DOS device; any other leaves the line without a number.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> NumberRuleCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

    // Numbers a caller can forge to reach the command interpreter.
    add({"FORGE1", "a redirection is no number", Setup(At26("NMBR = 12>AUTOEX"), "GO\r\n"), 0, "",
         Batch("GO BBS \r\n")});
    add({"FORGE2", "a pipe is no number", Setup(At26("NMBR = 1|DEL *.*"), "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    add({"FORGE3", "a variable is no number", Setup(At26("NMBR = %COMSPEC%"), "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    add({"FORGE4", "an escape byte is no number", Setup(At26("NMBR = 555\x1b[2J"), "GO\r\n"), 0, "",
         Batch("GO BBS \r\n")});
    // Only one parameter of digits, letters, +, - and . passes: a row for
    // each class of character a shell acts on; then the words that begin
    // with - or ., which a command takes for an option or a path; then the
    // names DOS opens as devices, in any case and with any extension.
    const std::pair<const char*, const char*> kRefused[] = {
        {"FORGE5", "555\t0188"},
        {"FORGE6", ";reboot"},
        {"FORGE7", "$(reboot)"},
        {"FORGE8", "`reboot`"},
        {"FORGE9", "a'b\"c(d)"},
        {"FORGE10", "C:\\*.?"},
        {"FORGE11", "!~{}#"},
        {"FORGE12",
         "555\xe9"
         "0142"},
        {"FORGE13", "ECHO&HACK"},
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
    };
    for (const auto& [name, number] : kRefused) {
        add({name, std::string("a number holding ") + number + " is no number",
             Setup(At26(std::string("NMBR = ") + number), "GO\r\n"), 0, "", Batch("GO BBS \r\n")});
    }
    // Letters and digits alone, + - and . inside, names that only begin as a
    // device's does.
    const std::pair<const char*, const char*> kKept[] = {
        {"KEEP1", "O"},    {"KEEP2", "P"},       {"KEEP3", "+555.0142"}, {"KEEP4", "555-0188"},
        {"KEEP5", "COM5"}, {"KEEP6", "CONSOLE"}, {"KEEP7", "LPT1X"},     {"KEEP8", "5.-"}};
    for (const auto& [name, number] : kKept) {
        add({name, std::string("the number ") + number + " is kept",
             Setup(At26(std::string("NMBR = ") + number), "GO\r\n"), 0, "",
             Batch(std::string("GO BBS ") + number + "\r\n")});
    }
    return all;
}

}  // namespace cases
