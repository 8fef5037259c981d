// The switches the program takes. Each of them touches no file; a word that
// looks like a switch and is none is refused, so that a typing error never
// stamps; any other word on the command line is ignored, as batch files may
// pass some.
#include "stamp/switches.h"

#include "stamp/program_values.h"
#include "support/console/command_line.h"
#include "support/console/console.h"
#include "support/text/letters.h"

namespace {

// What a switch asks for: a kind of run, or (Stamp) the status that tells
// whether a number was stamped, whatever the run.
struct Switch {
    const char* spelling;
    RunKind kind;
    bool anyCase;  // a DOS switch; the host's own spellings are exact
};

constexpr Switch kSwitches[] = {
    {"/?", RunKind::Help, true},
    {"?", RunKind::Help, true},
    {"-h", RunKind::Help, false},
    {"--help", RunKind::Help, false},
    {"/V", RunKind::Version, true},
    {"-V", RunKind::Version, false},
    {"--version", RunKind::Version, false},
    {"/T", RunKind::Trial, true},
    {"-n", RunKind::Trial, false},
    {"--dry-run", RunKind::Trial, false},
    {"/E", RunKind::Stamp, true},
    {"-e", RunKind::Stamp, false},
    {"--exit-code", RunKind::Stamp, false},
};

bool Spells(TextView word, const Switch& candidate) {
    uint16_t i = 0;
    for (; candidate.spelling[i] != 0; ++i) {
        if (i == word.length) return false;
        uint8_t c = word.bytes[i];
        if (candidate.anyCase) c = UpperCase(c);
        if (c != static_cast<uint8_t>(candidate.spelling[i])) return false;
    }
    return i == word.length;
}

// A "?" alone is how a DOS user asks for help too.
bool LooksLikeSwitch(TextView word) {
    return word.length != 0 &&
           (word.bytes[0] == '/' || word.bytes[0] == '-' || (word.length == 1 && word.bytes[0] == '?'));
}

bool EndsSwitches(TextView word) {
    return word.length == 2 && word.bytes[0] == '-' && word.bytes[1] == '-';
}

constexpr char kVersionLine[] = "KESTRUM " KESTRUM_VERSION_TEXT "\n";

// The usage, after the version line and before the platform's closing line,
// as the README, KESTRUM.DOC and the manual page show it, in two parts with
// the marker's column between them.
constexpr char kHelpText[] =
    "Stamps the number of the BBS's latest caller into a batch file. KESTRUM.CFG\n"
    "in the current directory holds three lines: the caller-ID log, the batch\n"
    "file and the marker. The number reported after the log's last RING goes\n"
    "onto the batch file's first line, after \" BBS\" unless the marker stands in\n"
    "it from column ";
constexpr char kHelpTextAfterColumn[] =
    " on; that line becomes the file's only line.\n"
    "  /T  a trial run: shows what a run would stamp and writes nothing\n"
    "      (-n, --dry-run)\n"
    "  /E  a run that stamps no number ends with status 1 (-e, --exit-code)\n"
    "  /V  the version (-V, --version)\n"
    "  /?  this text (?, -h, --help)\n"
    "A word beginning with / or - that is no switch is refused; other words,\n"
    "and every word after --, are ignored.\n";

}  // namespace

RunRequest RequestedRun() {
    RunRequest requested{RunKind::Stamp, false, {}};
    TextView word;
    for (uint8_t index = 0; CommandLineWord(index, word); ++index) {
        if (EndsSwitches(word)) break;
        if (!LooksLikeSwitch(word)) continue;
        const Switch* spelled = nullptr;
        for (const Switch& candidate : kSwitches) {
            if (Spells(word, candidate)) spelled = &candidate;
        }
        if (spelled == nullptr) return {RunKind::Refused, false, word};
        if (spelled->kind == RunKind::Stamp) {
            requested.statusTellsNumber = true;
        } else if (requested.kind == RunKind::Stamp) {
            requested.kind = spelled->kind;
        }
    }
    return requested;
}

void ShowVersion() {
    Write(Stream::Output, Literal(kVersionLine));
}

void ShowHelp() {
    Write(Stream::Output, Literal(kVersionLine));
    Write(Stream::Output, Literal(kHelpText));
    WriteDecimal(Stream::Output, kMarkerColumn);
    Write(Stream::Output, Literal(kHelpTextAfterColumn));
    Write(Stream::Output, UsageClosing());
    Write(Stream::Output, Literal("\n"));
}

void ShowRefusal(TextView word) {
    Write(Stream::Messages, Literal("No such switch: "));
    WriteShown(Stream::Messages, word);
    Write(Stream::Messages, Literal(". /? or --help shows the usage.\n"));
}
