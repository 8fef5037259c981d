// The log scan with lines passed over, against the plain reading of every line
// with AtEnd and ReadLine: the same number, the same last line held, the same
// error, the same files left open, at DOS's block sizes and the host's.
#include <gtest/gtest.h>

#include <random>

#include "platform/dos/dos_blocks.h"
#include "platform/posix/host_bytes.h"
#include "stamp/program_values.h"
#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/text_files.h"
#include "support/run/lifecycle.h"
#include "tests/cases/case_files.h"
#include "tests/model/model.h"
#include "tests/shown.h"
#include "tests/sim/scan_runs.h"
#include "tests/sim/sim_dos.h"
#include "tests/sim/text_values.h"
#include "tests/unit/harness.h"

namespace {

// The DOS program reads the log in its first slot's blocks, and a file in
// any other slot in 512-byte ones.
constexpr uint16_t kBlockSizes[] = {kDosSlotBlockSize, kDosFirstSlotBlockSize, 0xFE00};

using scan::Outcome;
using scan::Path;

// The program's scan, or the plain reading of every line, with the marker
// taking `markerLength` bytes of text memory.
Outcome Scan(const std::string& log, size_t markerLength, uint16_t blockSize, bool passOver) {
    scan::Setting setting{blockSize, static_cast<uint32_t>(markerLength), {}};
    return scan::Scan(log, setting, passOver ? Path::Program : Path::EveryLine);
}

using cases::At26;

struct FixedCase {
    const char* what;
    std::string log;
    size_t markerLength;
    uint16_t error;  // 0: none
};

const std::string kCall = At26("RING") + At26("NMBR = 5555550142");

std::vector<FixedCase> FixedCases() {
    using namespace std::string_literals;
    const std::string kNuls(100000, '\0');
    return {
        {"a quiet line past 32,767 after the call", kCall + std::string(40000, 'x') + "\r\n" + At26("OK"), 3,
         kErrorTextTooLong},
        {"a quiet line past the memory left", kCall + std::string(30000, 'x') + "\r\n" + At26("OK"), 30000,
         kErrorTextMemoryFull},
        {"a quiet line of exactly 32,767", kCall + std::string(32767, 'x') + "\r\n" + At26("OK"), 3, 0},
        {"a quiet line of 32,768 as the last, unended", kCall + std::string(32768, 'x'), 3, kErrorTextTooLong},
        {"a long line past a Ctrl-Z is read: the Ctrl-Z is dropped", kCall + "\x1a" + std::string(40000, 'x'), 3,
         kErrorTextTooLong},
        {"a long line after the last report, the report read again", std::string(33000, 'y') + "\r\n" + kCall, 3,
         kErrorTextTooLong},
        {"LF ends lines that together would be too long",
         kCall + std::string(20000, 'x') + "\n\r" + std::string(20000, 'x'), 3, 0},
        // 6,858 bytes are left beside the log's name and the marker: a line
        // that long fits while the number is empty, and not once it holds ten.
        {"a line that fits only while the number is empty",
         At26("RING") + std::string(6858, 'x') + "\r\n" + At26("NMBR = 5555550142") + std::string(6858, 'x') + "\r\n",
         30000, kErrorTextMemoryFull},
        // The room kept for the number is its widest, 20 bytes: a line of
        // 6,843 fits beside a number of 10, and not beside one of 20.
        {"a line that fits beside a shorter number only",
         At26("NMBR = 12345678901234567890") + std::string(6843, 'x') + "\r\n" + At26("OK"), 30000,
         kErrorTextMemoryFull},
        {"a word buried deep in a long line decides", At26("NMBR = 5555550142") + std::string(30000, 'x') + "RING\r\n",
         3, 0},
        {"NULs inside a word at the end", kCall + At26("RI" + std::string(3, '\0') + "NG"), 3, 0},
        {"Ctrl-Zs inside a word at the end", kCall + At26("RI\x1a\x1aNG"), 3, 0},
        {"a NUL run between two calls", kCall + kNuls + At26("RING") + At26("NMBR = 5550188"), 3, 0},
        {"a NUL run after the last call", kCall + At26("CONNECT 2400") + kNuls, 3, 0},
        {"a NUL run after the last call, then quiet lines", kCall + kNuls + At26("CONNECT 2400"), 3, 0},
        {"a NUL run before the first call", kNuls + kCall, 3, 0},
        {"NULs alone", kNuls, 3, 0},
        {"a NUL run inside a line whose bytes fit", kCall + "12-22-26 10:41:07" + kNuls + " [MDM]  RING\r\n", 3, 0},
        {"a NUL run inside a line that is too long", kCall + std::string(20000, 'x') + kNuls + std::string(20000, 'x'),
         3, kErrorTextTooLong},
        {"a NUL run between a CR and its LF",
         kCall + At26("RING").substr(0, 29) + "\r" + kNuls + "\n" + At26("NMBR = 5550188"), 3, 0},
        {"a NUL run, then a line too long", kCall + kNuls + std::string(40000, 'x') + "\r\n", 3, kErrorTextTooLong},
        {"a NUL run, then a line past the memory left", kCall + kNuls + std::string(7000, 'x') + "\r\n", 30000,
         kErrorTextMemoryFull},
        {"a Ctrl-Z run between two calls", kCall + std::string(70000, '\x1a') + At26("NMBR = 5550188"), 3, 0},
        {"NUL and Ctrl-Z runs in turn",
         kCall + std::string(30000, '\0') + std::string(30000, '\x1a') + std::string(30000, '\0') +
             At26("CONNECT 2400"),
         3, 0},
        {"many NUL runs, a call after each",
         [&] {
             std::string log;
             for (int i = 0; i < 12; ++i) log += kCall + std::string(5000 + 3000 * i, '\0');
             return log + At26("NMBR = 5550188") + std::string(9000, '\0');
         }(),
         3, 0},
    };
}

TEST(LogScan, FixedCasesEndAsReadingEveryLineDoes) {
    for (const FixedCase& c : FixedCases()) {
        for (uint16_t block : kBlockSizes) {
            Outcome plain = Scan(c.log, c.markerLength, block, false);
            EXPECT_EQ(plain.error, c.error) << c.what << ", blocks of " << block;
            EXPECT_EQ(Scan(c.log, c.markerLength, block, true), plain) << c.what << ", blocks of " << block;
        }
    }
}

// Logs built to meet the places where passing over lines could go wrong:
// lines near both limits, words at every column and split by NULs, every
// line end, NUL runs at line ends and long ones anywhere, and Ctrl-Zs anywhere.
std::string RandomLog(std::mt19937& random, size_t room) {
    using namespace std::string_literals;
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    static const std::string kWords[] = {"RING",
                                         "NMBR",
                                         "RI\0NG"s,
                                         "NM\0\x1a\0BR"s,
                                         "RINGRING",
                                         "NMBR = 5550188  RING",
                                         "SPRINGFIELD",
                                         "DDN_NMBR = 1",
                                         "NMBR=55501880",
                                         "x\0RING"s,
                                         "NMBR: 123456789012345678901"};
    static const std::string kEnds[] = {"\r\n",    "\r\n",  "\n",     "\r",       "\n", "\n\r",
                                        "\r\0\n"s, "\0\r"s, "\r\n\r", "\r\x1a\n", ""};
    std::string log;
    size_t lines = 1 + below(40);
    for (size_t i = 0; i < lines; ++i) {
        std::string line;
        switch (below(6)) {
            case 0:  // a word at columns 1 to 40, a number field after it
                line = std::string(below(40), '.') + kWords[below(std::size(kWords))] + " = " +
                       std::to_string(random() % 100000000);
                break;
            case 1: {  // near either limit, a word in it now and then
                size_t limits[] = {room, 32767};
                size_t length = limits[below(2)] + below(21) - 10;
                line = std::string(length, 'x');
                if (below(3) == 0) line.replace(below(length - 40), 4, below(2) ? "RING" : "NMBR");
                break;
            }
            case 2:  // a NUL run inside the prefix or at the line's end
                line = "12-22-26 10:41:07 [MDM]  " + std::string(1 + below(5), '\0') + "NMBR = 5555550142" +
                       std::string(below(3), '\0');
                break;
            default:
                line = At26("CONNECT 2400").substr(0, 25 + below(20));
        }
        log += line + kEnds[below(std::size(kEnds))];
    }
    for (size_t ctrlZs = below(3); ctrlZs != 0; --ctrlZs) log.insert(below(log.size() + 1), 1, '\x1a');
    if (below(4) == 0) log.insert(below(log.size() + 1), std::string(below(70000), below(3) ? '\0' : '\x1a'));
    return log;
}

TEST(LogScan, RandomLogsEndAsReadingEveryLineDoes) {
    std::mt19937 random(2026);
    const size_t markers[] = {0, 3, 4093, 4097, 20000, 30000};
    for (int round = 0; round < 2000; ++round) {
        size_t marker = markers[random() % 6];
        size_t room = std::min<size_t>(32767, kTextMemorySize - 6 - marker);
        std::string log = RandomLog(random, room);
        for (uint16_t block : kBlockSizes) {
            Outcome plain = Scan(log, marker, block, false);
            ASSERT_EQ(Scan(log, marker, block, true), plain)
                << "log \"" << ShownCompactly(log) << "\", marker of " << marker << " bytes, blocks of " << block;
        }
    }
}

// A Ctrl-Z, a run of NULs long enough to be kept, or one of Ctrl-Zs too short
// to be, which the host crosses by its strides, words and bytes, at every
// place of a log of calls, lines of every ending and a word split by a NUL;
// in blocks that cut the runs anywhere within a stride, or hold them whole.
TEST(LogScan, EveryPlaceOfACtrlZOrANulRunEndsAlike) {
    std::string log = At26("RING") + At26("NMBR = 5555550142") + "a\n\rb\r" + At26(std::string("RI\0NG", 5)) +
                      At26("NMBR = 5550188").substr(0, 40) + "\n" + At26("CONNECT");
    for (const std::string& inserted : {std::string("\x1a"), std::string(600, '\0'), std::string(300, '\x1a')}) {
        for (size_t at = 0; at <= log.size(); ++at) {
            std::string changed = log;
            changed.insert(at, inserted);
            for (uint16_t block :
                 {kDosSlotBlockSize, uint16_t{7}, uint16_t{64}, uint16_t{131}, uint16_t{300}, uint16_t{600}}) {
                ASSERT_EQ(Scan(changed, 3, block, true), Scan(changed, 3, block, false))
                    << inserted.size() << " bytes inserted at " << at << ", blocks of " << block;
            }
        }
    }
}

// Each line end, a Ctrl-Z and a NUL run placed on both sides of every block
// edge near the start of a call, at DOS's block sizes and the host's.
TEST(LogScan, LineEndsAndDroppedBytesAtEveryBlockEdgeEndAlike) {
    using namespace std::string_literals;
    const std::string kPieces[] = {"\n", "\r", "\r\n", "\x1a", "\0\0\0"s, std::string(3000, '\0'), "\r\0\n"s};
    for (uint16_t block : kBlockSizes) {
        std::string quiet;
        while (quiet.size() < block - 40u) quiet += At26("Front end waiting for call");
        std::string call = At26("RING") + At26("NMBR = 5555550142") + At26("NAME = O");
        for (const std::string& piece : kPieces) {
            for (size_t edge = 0; edge < 80; ++edge) {
                // The piece on the block's edge or near it, inside the call.
                std::string log = quiet.substr(0, block - 40 + (edge < 40 ? edge : 0)) + call;
                size_t at = block - 40 + edge;
                if (at > log.size()) at = log.size();
                log.insert(at, piece);
                log += quiet.substr(0, 200);
                ASSERT_EQ(Scan(log, 3, block, true), Scan(log, 3, block, false))
                    << Shown(piece) << " at " << at << ", blocks of " << block;
            }
        }
    }
}

// Calls as caller-ID modems and front ends write them: a name that holds a
// keyword inside a word, the number dialled, numbers of every length, with
// and without spaces around the "=", another prefix. Each call is moved
// across a block's edge a byte at a time, at block sizes down to one byte,
// and must end as reading every line does, with the number the model finds.
TEST(LogScan, CallsAsModemsReportThemEndAlikeAcrossEveryBlockEdge) {
    auto fd = [](const std::string& text) { return "12/22 14:05:23 FD MODEM: " + text + "\r\n"; };
    const std::string kRing = fd("RING");
    const std::string kNumber = fd("NMBR = 5555550142");
    const std::string kCalls[] = {
        kRing + kNumber + fd("NAME = SPRINGFIELD MO"),
        kRing + kNumber + fd("NAME = HERRING J") + fd("CONNECT 2400"),
        kRing + kNumber + fd("DDN_NMBR = 5555551234"),
        kRing + fd("NMBR = 15555550142") + "12/22 14:05:23 FD MODEM:xRING\n",
        kRing + fd("NMBR  = +442079460123") + fd("NMBR=5550188"),
        kNumber + kRing + fd("NMBR: 123456789012345678901"),
        kNumber + fd("NMBR =") + fd("RINGING"),
        "12-22-2026 14:05:23 MODEM: RING\r\n12-22-2026 14:05:23 MODEM: NMBR = 5555550142 (LINE 2)\r",
    };
    const std::string kQuiet = fd("Front end waiting for call");
    for (const std::string& call : kCalls) {
        for (uint16_t block : {1, 2, 3, 5, 8, 13, 64, 512}) {
            for (size_t shift = 0; shift < 90; ++shift) {
                std::string log = kQuiet.substr(0, shift % kQuiet.size()) + "\r\n" + call + kQuiet;
                Outcome plain = Scan(log, 3, block, false);
                ASSERT_EQ(plain.number, model::CallerNumber(model::LogLines(log))) << Shown(log);
                ASSERT_EQ(Scan(log, 3, block, true), plain) << Shown(log) << ", blocks of " << block;
            }
        }
    }
}

// Short logs read a few bytes at a time, so that every place where passing
// over lines meets a block's edge is met: a word, a CR LF, a CR after an LF, a
// NUL or a Ctrl-Z split by it; and read in one block, so that both words meet
// in one search. The words count from column 2 and a number is a word of at
// most three bytes, so that lines of a few bytes decide; the text
// memory leaves lines no more than a few bytes, so that the line that might
// not fit is met as well.
std::string ShortLog(std::mt19937& random) {
    using namespace std::string_literals;
    static const std::string kPieces[] = {"RING", "NMBR", "RI",   "NG",   "RIN",   "G",       "NM",        "BR",
                                          "NMB",  "R",    "x",    "5",    " ",     "\r\n",    "\r",        "\n",
                                          "\0"s,  "\n\r", "\r\n", "\x1a", "\r\n",  "\0\0\0"s, "\0\x1a\0"s, "_",
                                          "=",    ":",    "555",  "5555", "xRING", "DDN_NMBR"};
    std::string log;
    size_t pieces = random() % 20;
    for (size_t i = 0; i < pieces; ++i) log += kPieces[random() % std::size(kPieces)];
    // A NUL or a Ctrl-Z is dropped from a line, so it may stand inside a word.
    for (size_t dropped = random() % 4; dropped != 0; --dropped) {
        log.insert(random() % (log.size() + 1), 1, random() % 3 ? '\0' : '\x1a');
    }
    return log;
}

TEST(LogScan, ShortLogsEndAsReadingEveryLineDoesAtEveryTinyBlockSize) {
    std::mt19937 random(20);
    const model::Layout layout{2, 3};
    for (int round = 0; round < 40000; ++round) {
        std::string log = ShortLog(random);
        uint32_t room = random() % 12;
        for (uint16_t block : {1, 2, 3, 4, 5, 6, 7, 8, 9, 64}) {
            scan::Setting setting{block, scan::TakenLeaving(room, layout), layout};
            Outcome plain = scan::Scan(log, setting, Path::EveryLine);
            ASSERT_EQ(scan::Scan(log, setting, Path::PassingOver), plain)
                << "log \"" << Shown(log) << "\", blocks of " << block << ", " << room << " bytes of room";
        }
    }
}

// How many lines the scan reads itself when it passes over the rest.
int LinesRead(const std::string& log, uint16_t blockSize) {
    int read = 0;
    Outcome outcome = scan::Scan(log, {blockSize, 3, {}}, Path::PassingOver, &read);
    EXPECT_EQ(outcome.error, 0);
    return read;
}

// Whatever ends its lines: CR LF, LF alone (a Unix front end) or CR alone.
TEST(LogScan, ReadsOnlyTheDecidingLineAndTheLastOnes) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        auto line = [end](const std::string& text) { return At26(text).substr(0, 25 + text.size()) + end; };
        std::string quiet;
        for (int i = 0; i < 3000; ++i)
            quiet += "NMBR RING 10:41:07 [FE]   Front end waiting for call" + std::string(end);
        std::string call = line("RING") + line("NMBR = 5555550142");
        std::string log = call + quiet + call + line("CONNECT 2400") + line("Caller passed to the BBS");
        for (uint16_t block : kBlockSizes) {
            EXPECT_LE(LinesRead(log, block), 3) << "blocks of " << block << ", lines ended by " << Shown(end);
        }
    }
}

// A run of NULs is read once, on the way to the end, wherever it stands, and
// after a line end too, run after run, where each line before a run is
// proved to fit before the run is crossed. The host's run loops examine each
// byte at most twice: on the way forward, and at most once more on the
// searches back, which pass the kept runs unread.
TEST(LogScan, ReadsARunOfNulsOnce) {
    const std::string kNuls(300000, '\0');
    const std::string quiet = At26("Front end waiting for call");
    std::string linesBeforeRuns;
    for (int i = 0; i < 300; ++i) linesBeforeRuns += quiet + std::string(2000, '\0');
    linesBeforeRuns += kCall;
    const std::string logs[] = {
        kNuls, kCall + kNuls, kNuls + kCall, kCall + kNuls + quiet + quiet, quiet + kNuls + kCall, linesBeforeRuns};
    for (const std::string& log : logs) {
        for (uint16_t block : kBlockSizes) {
            int lines = 0;
            HostByteRunWork = {};
            scan::Scan(log, {block, 3, {}}, Path::PassingOver, &lines);
            std::string shown =
                "blocks of " + std::to_string(block) + ", a log of " + std::to_string(log.size()) + " bytes";
            int blocks = static_cast<int>((log.size() + block - 1) / block);
            EXPECT_LE(sim::Current().calls[sim::Service::ReadFile], blocks + 5) << shown;
            EXPECT_LE(lines, 3) << shown;
            const ByteRunWork& work = HostByteRunWork;
            EXPECT_LE(work.byStrides + work.byWords + work.byBytes, 2 * log.size()) << shown;
        }
    }
}

// How often the scan read each byte of the log, against the plain reading's
// once: the bytes more than a block before the deciding line once, the rest
// up to the last line at most twice (forward to the end, then back to the
// deciding line), and the last line, which the reader gathers itself, at
// most three times.
void ExpectEachByteReadAtMost(size_t word, size_t lastLine, uint16_t block, const std::string& shown) {
    const std::vector<int>& timesRead = sim::Current().files["C:\\FE.LOG"].timesRead;
    for (size_t at = 0; at < timesRead.size(); ++at) {
        int most = at + block < word ? 1 : at < lastLine ? 2 : 3;
        if (timesRead[at] < 1 || timesRead[at] > most) {
            ADD_FAILURE() << shown << ": byte " << at << " of " << timesRead.size() << " read " << timesRead[at]
                          << " times (at most " << most << "; the deciding line at " << word << ", the last at "
                          << lastLine << ")";
            return;
        }
    }
}

int Blocks(size_t bytes, uint16_t block) {
    return static_cast<int>((bytes + block - 1) / block);
}

// A log whose deciding line stands blocks before its end: each block is read
// once on the way to the end, those from the end back to the deciding line's
// once more, and then the last line; no more calls than that, and the read
// that meets the end.
TEST(LogScan, ReadsEachBlockNearTheEndOnceMore) {
    const std::string quiet = At26("Front end waiting for call");
    for (uint16_t block : kBlockSizes) {
        std::string log;
        while (log.size() < 2 * block) log += quiet;
        size_t word = log.size() + kCall.rfind("NMBR");
        log += kCall;
        while (log.size() < 8u * block + block / 2) log += quiet;
        Outcome outcome = scan::Scan(log, {block, 3, {}}, Path::PassingOver);
        std::string shown = "blocks of " + std::to_string(block);
        EXPECT_EQ(outcome.number, "5555550142") << shown;
        ExpectEachByteReadAtMost(word, log.size() - quiet.size(), block, shown);
        int most = Blocks(log.size(), block) + 1 + Blocks(log.size() - word, block) + 2;
        EXPECT_LE(sim::Current().calls[sim::Service::ReadFile], most) << shown;
    }
}

// The same over lines longer than a block: forward to the end, back from the
// end to the deciding line, then the reader's blocks over the last line.
// With the room a line may take wide, the proof passes blocks without
// searching them; narrow (below a block), it searches every buffer for the
// lines' ends.
TEST(LogScan, ReadsEachBlockNearTheEndOnceMoreOverLongLines) {
    const std::string quiet = std::string(3000, 'x') + "\r\n";
    for (uint16_t block : kBlockSizes) {
        for (uint32_t taken : {3u, kTextMemorySize - 5000u}) {
            // A room narrower than the block is what the test is after.
            if (taken != 3 && kTextMemorySize - taken > block) continue;
            std::string log;
            while (log.size() < 2 * block) log += quiet;
            size_t word = log.size() + kCall.rfind("NMBR");
            log += kCall;
            while (log.size() < 8u * block + block / 2) log += quiet;
            size_t lastLine = log.size() - quiet.size();
            Outcome outcome = scan::Scan(log, {block, taken, {}}, Path::PassingOver);
            std::string shown = "blocks of " + std::to_string(block) + ", " + std::to_string(taken) + " bytes taken";
            EXPECT_EQ(outcome.number, "5555550142") << shown;
            ExpectEachByteReadAtMost(word, lastLine, block, shown);
            int most = Blocks(log.size(), block) + 1 + Blocks(log.size() - word, block) +
                       Blocks(log.size() - lastLine, block) + 1;
            EXPECT_LE(sim::Current().calls[sim::Service::ReadFile], most) << shown;
        }
    }
}

// Near the 4 GiB that DOS's file offsets reach, the passing stops keeping
// offsets a block before them and leaves the rest to the reader: a log whose
// NULs run up to there (a hole of the simulated DOS's, never stored) ends as
// reading every line does, its deciding lines before that point, after it,
// and beyond the last offset kept.
TEST(LogScan, ALogNearTheOffsetLimitEndsAsReadingEveryLineDoes) {
    const std::string quiet = At26("Front end waiting for call");
    const uint64_t kLimit = 0xFFFFFFFFu;
    struct Case {
        const char* what;
        std::string before;  // the hole's NULs follow these bytes
        std::string after;
    };
    const Case kCases[] = {
        {"the call before the NULs", kCall + quiet, quiet + quiet},
        {"a call past the last offset kept", kCall, At26("RING") + At26("NMBR = 5550188") + quiet},
        {"a ring as the last line", kCall + quiet, quiet + At26("RING")},
    };
    for (const Case& c : kCases) {
        // The hole ends a few bytes short of the limit, its last block's
        // offsets past the last kept.
        scan::Setting setting{0xFE00, 3, {}};
        setting.holeAt = c.before.size();
        setting.holeLength = kLimit - 300 - c.before.size() - c.after.size();
        std::string log = c.before + c.after;
        Outcome passing = scan::Scan(log, setting, Path::Program);
        Outcome plain = scan::Scan(log, setting, Path::EveryLine);
        EXPECT_EQ(passing, plain) << c.what;
        EXPECT_EQ(passing.number, model::CallerNumber(model::LogLines(log))) << c.what;
    }
}

}  // namespace
