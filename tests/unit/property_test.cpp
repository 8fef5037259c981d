// Whole runs on the simulated DOS over random logs, batch lines and markers
// made of the bytes and words that matter, checked against the model.
#include <gtest/gtest.h>

#include <random>

#include "tests/model/model.h"
#include "tests/shown.h"
#include "tests/unit/harness.h"

namespace {

std::string Pick(std::mt19937& random, const std::vector<std::string>& pieces, size_t length) {
    std::string text;
    while (text.size() < length) text += pieces[random() % pieces.size()];
    return text;
}

// Among the pieces, runs of NULs and of Ctrl-Zs long enough that the host
// crosses them by its strides, words and bytes, and that end, joined, at
// any place in a stride.
// clang-format off
const std::vector<std::string> kLogPieces = {
    "\r", "\n", "\r\n", "\r\n", "\r\n", std::string(1, '\0'), " ", "  ", "\t",
    std::string(77, '\0'), std::string(200, '\x1a'),
    "RING", "NMBR", "RIN", "NG", "NMB", "ring", "12-22-26 10:41:07 [MDM]  ", "0123456789", "555", "=",
    "|", ">", "%", "x", "BBS", "\x1b", ";", "$(", "`", "'", "\\", "*", "!", "#", "\xe9", "+", "-", ".",
    "a", "z", "A", "Z", "@", "[", "{", "/", ":", "CON", "com1", "Lpt3", "NUL", "COM9"};
// clang-format on
const std::vector<std::string> kBatchPieces = {"GO", " ",  "BBS",  "bbs", "D:\\BBS\\DOORS\\LAUNCH.EXE", "/N2", "\t",
                                               "x",  "\n", "\r\n", "\r"};
const std::vector<std::string> kMarkers = {"BBS", "", "bbs", "BB", "S", " ", "LAUNCH", "BBS "};

TEST(Property, EveryRunStampsWhatTheModelSays) {
    std::mt19937 random(2026);
    const int kCases = 100000;
    for (int round = 0; round < kCases; ++round) {
        // Now and then a Ctrl-Z.
        std::string log = Pick(random, kLogPieces, random() % 400);
        if (random() % 50 == 0) log.insert(random() % (log.size() + 1), 1, '\x1a');
        std::string batch = Pick(random, kBatchPieces, random() % 60);
        std::string marker = kMarkers[random() % kMarkers.size()];

        sim::Dos& dos = sim::Reset();
        dos.standardOutputInfo = sim::kDiskFileDeviceWord;
        sim::AddFile("C:\\KESTRUM.CFG", "LOG.TXT\r\nBAT.TXT\r\n" + marker + "\r\n");
        sim::AddFile("C:\\LOG.TXT", log);
        sim::AddFile("C:\\BAT.TXT", batch);

        int status = RunProgramOnSim();
        auto inputs = [&] {
            return "log \"" + Shown(log) + "\", batch file \"" + Shown(batch) + "\", marker \"" + marker + "\"";
        };

        std::vector<std::string> batchLines = model::Lines(batch);
        if (batchLines.empty()) {
            ASSERT_EQ(status, 255) << inputs();
            ASSERT_EQ(ReportedNumber(), 62) << inputs();
            ASSERT_EQ(sim::FileBytes("C:\\BAT.TXT"), batch) << inputs();
            continue;
        }
        std::string expected =
            model::Stamped(batchLines[0], marker, model::CallerNumber(model::LogLines(log))) + "\r\n";
        ASSERT_EQ(status, 0) << inputs() << ", error " << ReportedNumber();
        ASSERT_EQ(sim::FileBytes("C:\\BAT.TXT"), expected) << inputs();
    }
}

}  // namespace
