// The command line: the switches in every spelling, the words refused and
// the words ignored.
#include "tests/cases/case_groups.h"

namespace cases {

std::vector<RunCase> SwitchCases() {
    std::vector<RunCase> all;
    auto add = [&all](RunCase c) { all.push_back(std::move(c)); };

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
    RunCase tab{"TAB1", "a Tab separates the words of the command line", example, 0, version, example, Where::DosOnly};
    tab.arguments = {"NODE2\t/V"};
    add(tab);
    // Words that look like no switch are ignored, as a BBS may pass some, and
    // so is every word after "--": the run stamps.
    const std::vector<std::string> kIgnored[] = {{"BBS", "NODE2"}, {"--", "-n"}, {"--", "/x", "--help"}};
    for (size_t i = 0; i < std::size(kIgnored); ++i) {
        RunCase run{"ARGS" + std::to_string(i + 1),          "other words are ignored: the run stamps", example, 0, "",
                    Batch(kLaunch + " BBS 555-555-0142\r\n")};
        run.arguments = kIgnored[i];
        add(run);
    }
    return all;
}

}  // namespace cases
