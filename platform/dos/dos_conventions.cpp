// How the DOS program speaks to its users: everything it writes goes to
// standard output, each line ended by CR LF, its usage closing in DOS words,
// and every stamped line ended by CR LF, which every DOS shell reads; and how
// DOS's files are replaced. The simulated DOS of the tests links this file
// too, as it stands in for DOS.
#include "support/dos/os.h"

namespace {

constexpr char kUsageClosing[] =
    "Errorlevel 0: stamped, or a file missing; 255: an error; with /E, 1 when\n"
    "the line gets no number or a file is missing. See KESTRUM.DOC.";

}  // namespace

DosReply OsMessageOutput(uint8_t character) {
    return OsDirectConsoleOutput(character);
}

uint16_t OsMessageHandle() {
    return 1;
}

OutputLineEnd OsOutputLineEnd() {
    return {{'\r', '\n'}, 2};
}

TextView OsUsageClosing() {
    return {reinterpret_cast<const uint8_t*>(kUsageClosing), sizeof(kUsageClosing) - 1};
}

bool OsKeepsLineFeedEnds() {
    return false;
}

// The report's number is all DOS says.
void OsExplainFailure() {}

bool OsRenameReplaces() {
    return false;
}

// A drive and DOS's 128-byte path; the probe hands DOS a name's first 79
// bytes.
uint16_t OsFullNameLimit() {
    return 129;
}

uint16_t OsProbedNameLimit() {
    return 79;
}

namespace {

char NameRooms[kFileSlots + 1][130];

}  // namespace

char* OsNameRoom(uint8_t slot) {
    return NameRooms[slot];
}

// DOS's names follow its own rules: no entry has another name than those
// give it.
bool OsHasEntry(const char* /*directory*/, const uint8_t* /*name*/, uint16_t /*length*/) {
    return false;
}

// Every disk file: its new file is its name with the extension $$$, the
// extension DOS programs give a file of passing use, unless it has that
// one already.
Replacement OsReplacement(const char* fullName, uint16_t /*handle*/, char* newName, uint16_t size) {
    uint16_t length = 0;
    uint16_t extension = 0;  // where the last component's "." stands, or 0
    for (; fullName[length] != 0; ++length) {
        if (IsNameSeparator(static_cast<uint8_t>(fullName[length]))) extension = 0;
        if (fullName[length] == '.') extension = length;
    }
    uint16_t base = extension != 0 ? extension : length;
    constexpr char kExtension[] = ".$$$";
    if (base + sizeof(kExtension) > size) return Replacement::NoNewName;
    for (uint16_t i = 0; i < base; ++i) newName[i] = fullName[i];
    for (uint16_t i = 0; i < sizeof(kExtension); ++i) newName[base + i] = kExtension[i];
    for (uint16_t i = 0; i < sizeof(kExtension); ++i) {
        if (fullName[base + i] != kExtension[i]) return Replacement::ByNewFile;
    }
    return Replacement::NoNewName;
}
