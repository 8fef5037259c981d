// Writes a seeded front-end log of about the given size to standard output:
// 25-character prefixes with date, time and a tag, ordinary traffic, and a
// call every few hundred lines with RING, DATE, TIME, NMBR and NAME reports
// (10-digit, 7-digit, O and P numbers), with a few stray NUL bytes. The kind
// "nul" writes NUL bytes alone, as a log that was preallocated; "runs" writes
// the traffic with a run of 1 to 64 KiB of NULs after every fourth call, as a
// log that crashes zeroed. Each is written in the same 1 MiB pieces.
//
//   make_log BYTES [SEED] [text|nul|runs]
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace {

uint64_t State;

uint64_t Next() {
    State += 0x9E3779B97F4A7C15ull;
    uint64_t z = State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

unsigned Below(unsigned limit) {
    return static_cast<unsigned>(Next() % limit);
}

const char* const kTraffic[] = {
    "Front end waiting for call",
    "ATZ",
    "OK",
    "ATS0=0 M1 L1",
    "Caller passed to the BBS, node 1",
    "Caller logged off, waiting for call",
    "Mailer session with 1:234/56 begins",
    "Sending ARCmail packet 0000FE01.SU0 (14322 bytes)",
    "Received bundle 0000A1B2.MO1, 8812 bytes, 1210 cps",
    "Event 3 (NETMAIL) begins at 02:00",
    "Scanning message base area 12 of 40",
    "Tossing echomail: 214 messages in 17 areas",
    "NO CARRIER",
    "BUSY",
    "CONNECT 14400/ARQ/V32/LAPM/V42BIS",
    "CONNECT 2400",
    "Remote hung up during EMSI handshake",
    "Free disk space on D: 41233 KB",
};

const char* const kNames[] = {"SMITH JOHN", "O", "P", "DOE JANE", "BAKER SAM", "LEE KIM"};

struct Clock {
    unsigned day = 1, hour = 0, minute = 0, second = 0;
    void Advance() {
        second += 1 + Below(40);
        minute += second / 60;
        second %= 60;
        hour += minute / 60;
        minute %= 60;
        day += hour / 24;
        hour %= 24;
        if (day > 28) day = 1;
    }
};

std::string Prefix(const Clock& clock, const char* tag) {
    char prefix[32];
    snprintf(prefix, sizeof(prefix), "12-%02u-26 %02u:%02u:%02u [%s]", clock.day, clock.hour, clock.minute,
             clock.second, tag);
    std::string text = prefix;
    text.resize(25, ' ');
    return text;
}

std::string Number() {
    switch (Below(4)) {
        case 0:
            return "O";
        case 1:
            return "P";
        case 2: {
            std::string digits;
            for (int i = 0; i < 7; ++i) digits += static_cast<char>('0' + Below(10));
            return digits;
        }
        default: {
            std::string digits;
            for (int i = 0; i < 10; ++i) digits += static_cast<char>('0' + Below(10));
            return digits;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: make_log BYTES [SEED] [text|nul|runs]\n");
        return 2;
    }
    uint64_t target = strtoull(argv[1], nullptr, 10);
    State = argc > 2 ? strtoull(argv[2], nullptr, 10) : 1;
    std::string kind = argc > 3 ? argv[3] : "text";
    if (kind != "text" && kind != "nul" && kind != "runs") {
        fprintf(stderr, "make_log: no kind %s\n", kind.c_str());
        return 2;
    }
    Clock clock;
    std::string out;
    uint64_t written = 0;
    unsigned untilCall = 200 + Below(400);
    while (kind == "nul" && written < target) {
        std::string nuls(static_cast<size_t>(target - written < (1 << 20) ? target - written : (1 << 20)), '\0');
        fwrite(nuls.data(), 1, nuls.size(), stdout);
        written += nuls.size();
    }
    unsigned calls = 0;
    while (written + out.size() < target) {
        clock.Advance();
        if (--untilCall == 0) {
            untilCall = 200 + Below(400);
            char date[16], time[16];
            snprintf(date, sizeof(date), "12%02u", clock.day);
            snprintf(time, sizeof(time), "%02u%02u", clock.hour, clock.minute);
            out += Prefix(clock, "MDM") + "RING\r\n";
            out += Prefix(clock, "MDM") + "DATE = " + date + "\r\n";
            out += Prefix(clock, "MDM") + "TIME = " + time + "\r\n";
            out += Prefix(clock, "MDM") + "NMBR = " + Number() + "\r\n";
            out += Prefix(clock, "MDM") + "NAME = " + kNames[Below(6)] + "\r\n";
            if (Below(2) == 0) out += Prefix(clock, "MDM") + "RING\r\n";
            if (kind == "runs" && ++calls % 4 == 0) out.append(1024 * (1 + Below(64)), '\0');
        } else {
            const char* tag = Below(3) == 0 ? "MDM" : "FE";
            std::string line = Prefix(clock, tag) + kTraffic[Below(sizeof(kTraffic) / sizeof(kTraffic[0]))];
            // A line noise byte now and then.
            if (Below(50000) == 0) line.insert(25 + Below(static_cast<unsigned>(line.size() - 25)), 1, '\0');
            out += line + "\r\n";
        }
        if (out.size() >= (1 << 20)) {
            fwrite(out.data(), 1, out.size(), stdout);
            written += out.size();
            out.clear();
        }
    }
    fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
