// A run stopped after each DOS call it makes, as a reset, a kill or a power
// cut stops it, and what the stop leaves on the disk: the batch file with its
// old content or with the stamped line, the rewrite's new file beside it only
// as the run left it (and the next run removes it), or, stopped between the
// old file's deletion and the new one's rename, the new file alone, whole.
// With no room for a second copy the file is rewritten in place, and a stop
// while it is written can leave it cut, as the documents say.
#include <gtest/gtest.h>

#include "tests/shown.h"
#include "tests/unit/harness.h"

namespace {

const std::string kMissing = "<missing>";
const std::string kBatch = "GO\r\nLINE 2\r\n";
const std::string kStamped = "GO BBS 555-555-0142\r\n";
const char kBatchName[] = "C:\\BATCH.BAT";
const char kNewName[] = "C:\\BATCH.$$$";

sim::Dos& LayOut(uint64_t diskFree) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    dos.diskFree = diskFree;
    sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\nBATCH.BAT\r\nBBS\r\n");
    sim::AddFile("C:\\FE.LOG", "12-22-26 10:41:07 [MDM]  RING\r\n12-22-26 10:41:07 [MDM]  NMBR = 5555550142\r\n");
    sim::AddFile(kBatchName, kBatch);
    return dos;
}

// The machine started again after the stop: no handle open, no stop due.
int RunAgain(sim::Dos& dos) {
    for (auto it = dos.handles.begin(); it != dos.handles.end();) {
        it = it->first > 4 ? dos.handles.erase(it) : std::next(it);
    }
    dos.stopAfterCalls = 0;
    dos.standardOutput.clear();
    return RunProgramOnSim();
}

TEST(RewriteStopped, AnyStopLeavesTheBatchFileOldOrStamped) {
    int stops = 0;
    for (int stop = 1;; ++stop) {
        sim::Dos& dos = LayOut(1 << 20);
        dos.stopAfterCalls = stop;
        int status = RunProgramOnSim();
        std::string batch = sim::FileBytes(kBatchName);
        std::string newFile = sim::FileBytes(kNewName);
        if (status != -2) {
            ASSERT_EQ(status, 0);
            EXPECT_EQ(batch, kStamped);
            EXPECT_EQ(newFile, kMissing);
            break;
        }
        ++stops;
        std::string where = "stopped after call " + std::to_string(stop) + ": batch file " + Shown(batch) +
                            ", new file " + Shown(newFile);
        if (batch == kMissing) {
            // Between the old file's deletion and the new one's rename.
            EXPECT_EQ(newFile, kStamped) << where;
            EXPECT_EQ(RunAgain(dos), 0);
            EXPECT_EQ(dos.standardOutput, "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\r\n");
            continue;
        }
        ASSERT_TRUE(batch == kBatch || batch == kStamped) << where;
        EXPECT_TRUE(newFile == kMissing || batch == kBatch) << where;
        // The next run stamps what the stop left and removes the new file.
        EXPECT_EQ(RunAgain(dos), 0) << where;
        EXPECT_EQ(sim::FileBytes(kBatchName), batch == kBatch ? kStamped : "GO BBS 555-555-0142 BBS 555-555-0142\r\n")
            << where;
        EXPECT_EQ(sim::FileBytes(kNewName), kMissing) << where;
    }
    EXPECT_GT(stops, 20);
}

// Less than a cluster free: the stamped line fits in place of the old
// content alone.
TEST(RewriteStopped, InPlaceAStopCanLeaveTheLineCut) {
    bool cutSeen = false;
    for (int stop = 1;; ++stop) {
        sim::Dos& dos = LayOut(100);
        dos.stopAfterCalls = stop;
        int status = RunProgramOnSim();
        std::string batch = sim::FileBytes(kBatchName);
        EXPECT_EQ(sim::FileBytes(kNewName), kMissing);
        if (status != -2) {
            ASSERT_EQ(status, 0);
            EXPECT_EQ(batch, kStamped);
            break;
        }
        bool cut = batch != kBatch && batch != kStamped;
        EXPECT_TRUE(!cut || kStamped.compare(0, batch.size(), batch) == 0)
            << "stopped after call " << stop << ": " << Shown(batch);
        cutSeen = cutSeen || cut;
    }
    EXPECT_TRUE(cutSeen) << "in place, the file is cut before it is written";
}

}  // namespace
