// Passing over lines without the two words, checked against the plain reader
// on the same bytes: every line that holds either word is still delivered,
// the same and in the same order, and nothing else is changed.
#include <gtest/gtest.h>

#include <random>

#include "support/text_files.h"
#include "tests/unit/harness.h"

namespace {

Text Line;

std::string StringOf(const Text& text) {
    TextView view = View(text);
    return std::string(reinterpret_cast<const char*>(view.bytes), view.length);
}

bool HoldsAWord(const std::string& line) {
    return line.find("RING") != std::string::npos || line.find("NMBR") != std::string::npos;
}

// Every line the reader delivers, with or without passing over lines first.
std::vector<std::string> Lines(const std::string& bytes, bool skipping) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = 0x0002;
    sim::AddFile("C:\\LOG.TXT", bytes);
    std::vector<std::string> lines;
    int status = RunAfterStart([&] {
        OpenFile(Literal("LOG.TXT"), 1, OpenMode::ForReading);
        for (;;) {
            if (skipping) SkipLinesWithout(1, Literal("RING"), Literal("NMBR"));
            if (AtEnd(1) != 0) break;
            ReadLine(1, Line);
            lines.push_back(StringOf(Line));
        }
        CloseFile(1);
    });
    EXPECT_EQ(status, -1) << ReportedNumber();
    return lines;
}

std::string RandomLog(std::mt19937& random) {
    static const std::string pieces[] = {
        "RING", "NMBR", "RI", "NG", "NM", "BR", "\r",      "\n", "\r\n", "\r\n", std::string(1, '\0'),
        "x",    " ",    "B",  "G",  "R",  "MB", "abcdefgh"};
    std::string log;
    size_t length = random() % 3000;
    while (log.size() < length) {
        log += pieces[random() % (sizeof(pieces) / sizeof(pieces[0]))];
        if (random() % 4000 == 0) log += '\x1a';
    }
    return log;
}

TEST(SkipLinesWithout, DeliversEveryLineHoldingAWordAsThePlainReaderDoes) {
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string log = RandomLog(random);
        std::vector<std::string> plain = Lines(log, false);
        std::vector<std::string> skipped = Lines(log, true);
        // The skipping reader's lines are the plain reader's, less some that
        // hold neither word.
        size_t next = 0;
        for (const std::string& line : plain) {
            if (next < skipped.size() && skipped[next] == line) {
                ++next;
            } else {
                ASSERT_FALSE(HoldsAWord(line)) << "round " << round << ": a line with a word was passed over";
            }
        }
        ASSERT_EQ(next, skipped.size()) << "round " << round << ": a line the plain reader never delivered";
    }
}

TEST(SkipLinesWithout, PassesOverLongRunsWithoutWordsInOneCall) {
    std::string log;
    for (int i = 0; i < 400; ++i) log += "12-22-26 10:41:07 [FE]   BUSY, KB, V42BIS\r\n";
    log += "12-22-26 10:41:07 [MDM]  RING\r\n";
    std::vector<std::string> lines = Lines(log, true);
    // Only lines cut by the edges of 512-byte blocks are read, and the RING.
    EXPECT_LT(lines.size(), 50u);
    EXPECT_EQ(lines.back(), "12-22-26 10:41:07 [MDM]  RING");
}

}  // namespace
