// The console on a host: standard output for DOS's console output, standard
// error for the program's messages, and the terminal's keyboard for the key
// wait. A host program's message leaves the terminal's screen as it is: the
// screen is neither cleared nor its cursor moved, and the missing-file
// message is a line on standard error like any other.
//
// What the program writes to either stream is gathered a line at a time and
// written in one call. The gathered bytes go out at each line's end, before
// a byte for the other stream (so that the two keep the order the program
// wrote them in), before the key wait and at every end. A reader of standard
// output that stops reading (`kestrum -n | head -1`) is no error: the run,
// which changes no file while it writes there, ends quietly with status 0.
#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/host.h"
#include "platform/posix/host_calls.h"

namespace {

// The terminal's settings while the key wait has changed them.
termios KeyWaitSaved;
volatile sig_atomic_t KeyWaitChanged;

// The bytes gathered for one stream (its descriptor `fd`).
struct GatheredLine {
    int fd;
    uint16_t count;
    uint8_t bytes[1024];
};
GatheredLine Gathered;

bool WriteAll(int fd, const void* bytes, size_t count) {
    const char* at = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t put = Host.write(fd, at, count);
        if (put > 0) {
            at += put;
            count -= static_cast<size_t>(put);
        } else if (put < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// The gathered bytes written out: false, with errno telling why, when the
// stream refused them.
bool WriteGathered() {
    uint16_t count = Gathered.count;
    Gathered.count = 0;
    return count == 0 || WriteAll(Gathered.fd, Gathered.bytes, count);
}

DosReply Put(int fd, uint8_t character) {
    // The other stream's bytes go first; a failure there is that stream's,
    // whose bytes the program has already taken for written.
    if (Gathered.count != 0 && Gathered.fd != fd) WriteGathered();
    Gathered.fd = fd;
    Gathered.bytes[Gathered.count++] = character;
    if (character != '\n' && Gathered.count < sizeof(Gathered.bytes)) return Done(0);
    if (WriteGathered()) return Done(0);
    int error = errno;
    if (error == EPIPE && fd == 1) OsTerminate(0);
    DosReply refused = Failed(kDosWriteFault);
    NoteFailure(fd == 1 ? "standard output" : "standard error", error);
    return refused;
}

}  // namespace

void WriteOutConsole() {
    WriteGathered();
}

DosReply OsDirectConsoleOutput(uint8_t character) {
    return Put(1, character);
}

DosReply OsMessageOutput(uint8_t character) {
    return Put(2, character);
}

uint16_t OsMessageHandle() {
    return 2;
}

OutputLineEnd OsOutputLineEnd() {
    return {{'\n', 0}, 1};
}

TextView OsUsageClosing() {
    static constexpr char kClosing[] =
        "Exit status 0: stamped, or a file missing; 255: an error; with -e, 1 when\n"
        "the line gets no number or a file is missing. See man kestrum.";
    return {reinterpret_cast<const uint8_t*>(kClosing), sizeof(kClosing) - 1};
}

bool OsKeepsLineFeedEnds() {
    return true;
}

void PutBackTerminal() {
    if (KeyWaitChanged) tcsetattr(0, TCSANOW, &KeyWaitSaved);
    KeyWaitChanged = 0;
}

// Typed-ahead input is discarded, one key read unechoed, and what follows it
// at once (the rest of an escape sequence) discarded too.
uint8_t OsFlushKeysAndReadKey() {
    WriteGathered();
    uint8_t key = 0;
    if (tcgetattr(0, &KeyWaitSaved) != 0) {
        if (read(0, &key, 1) != 1) key = 0;
        return key;
    }
    tcflush(0, TCIFLUSH);
    termios raw = KeyWaitSaved;
    KeyWaitChanged = 1;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &raw);
    while (read(0, &key, 1) < 0 && errno == EINTR) {
    }
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 1;
    tcsetattr(0, TCSANOW, &raw);
    uint8_t rest[64];
    while (read(0, rest, sizeof(rest)) > 0) {
    }
    PutBackTerminal();
    return key;
}

void OsFlushKeys() {
    if (Host.isatty(0)) tcflush(0, TCIFLUSH);
}

void OsClearScreen() {}

void OsSetCursor(uint8_t, uint8_t) {}

void OsWriteScreenLine(const uint8_t* bytes, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) Put(2, bytes[i]);
    Put(2, '\n');
}
