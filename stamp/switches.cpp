// The switches the program takes. Each of them touches no file; any other
// word on the command line is ignored, as batch files may pass some.
#include "stamp/stages.h"
#include "support/bytes.h"
#include "support/command_line.h"
#include "support/console.h"

namespace {

struct Switch {
    const char* spelling;
    RunKind kind;
    bool anyCase;  // a DOS switch; the host's own spellings are exact
};

constexpr Switch kSwitches[] = {
    {"/?", RunKind::Help, true},    {"-h", RunKind::Help, false},    {"--help", RunKind::Help, false},
    {"/V", RunKind::Version, true}, {"-V", RunKind::Version, false}, {"--version", RunKind::Version, false},
    {"/T", RunKind::Trial, true},   {"-n", RunKind::Trial, false},   {"--dry-run", RunKind::Trial, false},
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

constexpr char kVersionLine[] = "KESTRUM " KESTRUM_VERSION_TEXT "\r\n";

// The usage, after the version line, as the README, KESTRUM.DOC and the
// manual page show it.
constexpr char kHelpText[] =
    "Stamps the number of the BBS's latest caller into a batch file. KESTRUM.CFG,\r\n"
    "in the current directory, holds three lines: the caller-ID log, the batch\r\n"
    "file, and the marker. The number reported after the log's last RING goes\r\n"
    "onto the batch file's first line, after \" BBS\" unless the marker stands in\r\n"
    "it from column 24 on; that line becomes the file's only line.\r\n"
    "  /T  a trial run: shows what would be stamped, writes nothing (-n, --dry-run)\r\n"
    "  /V  the version (-V, --version)       /?  this text (-h, --help)\r\n"
    "Other arguments are ignored. Exit status 0: stamped, or a file missing;\r\n"
    "255: an error. See KESTRUM.DOC (DOS) or man kestrum (host).\r\n";

}  // namespace

RunKind RequestedRun() {
    TextView word;
    for (uint8_t index = 0; CommandLineWord(index, word); ++index) {
        for (const Switch& candidate : kSwitches) {
            if (Spells(word, candidate)) return candidate.kind;
        }
    }
    return RunKind::Stamp;
}

void ShowVersion() {
    WriteOutput(Literal(kVersionLine));
}

void ShowHelp() {
    WriteOutput(Literal(kVersionLine));
    WriteOutput(Literal(kHelpText));
}
