// The words of the command line, from the command tail in the PSP; the
// helper programs the tests run split theirs here too.
#include "support/dos/os.h"

// The command tail, as the start-up code copies it from the PSP into the data
// segment: its length, then its characters.
extern "C" const uint8_t ProgramCommandTail[128];

namespace {

bool IsBlank(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

// Words are split at blanks alone, as on a host: "KESTRUM/T" holds the word
// "/T", and "/T/V" is one word.
bool OsCommandWord(uint8_t index, TextView& word) {
    const uint8_t* at = ProgramCommandTail + 1;
    const uint8_t* end = at + (ProgramCommandTail[0] < 127 ? ProgramCommandTail[0] : 127);
    for (;;) {
        while (at != end && IsBlank(*at)) ++at;
        if (at == end) return false;
        const uint8_t* start = at;
        while (at != end && !IsBlank(*at)) ++at;
        if (index-- == 0) {
            word = {start, static_cast<uint16_t>(at - start)};
            return true;
        }
    }
}
