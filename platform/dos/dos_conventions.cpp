// How the DOS program speaks to its users: everything it writes goes to
// standard output, each line ended by CR LF, its usage closing in DOS words,
// and every stamped line ended by CR LF, which every DOS shell reads. The
// simulated DOS of the tests links this file too, as it stands in for DOS.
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

ByteSpan OsUsageClosing() {
    return {reinterpret_cast<const uint8_t*>(kUsageClosing), sizeof(kUsageClosing) - 1};
}

bool OsKeepsLineFeedEnds() {
    return false;
}
