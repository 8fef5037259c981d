// The console on a host: standard output for DOS's console output, the
// terminal's keyboard for the key wait, and the controlling terminal, through
// ANSI control sequences, for the text screen.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/host.h"
#include "platform/posix/host_calls.h"

namespace {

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

// The controlling terminal, or -1 when there is none.
int Terminal() {
    static int fd = -2;
    if (fd == -2) fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    return fd;
}

void ToTerminal(const char* sequence) {
    int fd = Terminal();
    if (fd >= 0) WriteAll(fd, sequence, strlen(sequence));
}

constexpr char kGreyOnBlack[] = "\x1b[0;37;40m";
constexpr char kDefaultColours[] = "\x1b[0m";

}  // namespace

DosReply OsDirectConsoleOutput(uint8_t character) {
    if (WriteAll(1, &character, 1)) return Done(0);
    return Failed(0x1D);
}

// Typed-ahead input is discarded, one key read unechoed, and what follows it
// at once (the rest of an escape sequence) discarded too.
uint8_t OsFlushKeysAndReadKey() {
    uint8_t key = 0;
    termios saved;
    if (tcgetattr(0, &saved) != 0) {
        if (read(0, &key, 1) != 1) key = 0;
        return key;
    }
    tcflush(0, TCIFLUSH);
    termios raw = saved;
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
    tcsetattr(0, TCSANOW, &saved);
    return key;
}

void OsFlushKeys() {
    if (isatty(0)) tcflush(0, TCIFLUSH);
}

void OsClearScreen() {
    ToTerminal("\x1b[0;37;40m\x1b[2J\x1b[1;1H\x1b[0m");
}

void OsSetCursor(uint8_t row, uint8_t column) {
    char sequence[16];
    snprintf(sequence, sizeof(sequence), "\x1b[%u;%uH", row, column);
    ToTerminal(sequence);
}

void OsWriteScreenLine(const uint8_t* bytes, uint16_t count) {
    int fd = Terminal();
    if (fd < 0) return;
    WriteAll(fd, kGreyOnBlack, strlen(kGreyOnBlack));
    WriteAll(fd, bytes, count);
    WriteAll(fd, kDefaultColours, strlen(kDefaultColours));
    WriteAll(fd, "\r\n", 2);
}
