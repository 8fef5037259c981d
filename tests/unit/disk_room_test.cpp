// The room on the disk for the stamped line, asked once the batch file is
// open for writing and before anything is written: whole runs on the
// simulated DOS, whose clusters hold 2,048 bytes.
#include <gtest/gtest.h>

#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

const std::string kLog = std::string(25, '.') + "NMBR = 5555550142\r\n";
// A first line that fills the file's one cluster with its CR LF; stamped
// (" BBS 555-555-0142" more), it needs a second.
const std::string kFullCluster = std::string(sim::kClusterSize - 2, 'x') + "\r\n";
const std::string kStamped = std::string(sim::kClusterSize - 2, 'x') + " BBS 555-555-0142\r\n";
// A file of one whole cluster whose stamped first line fills that cluster but
// for one byte: only the line's CR LF carries it into a second.
const std::string kCarriedByItsLineEnd = std::string(sim::kClusterSize - 18, 'x') + "\r\n" + std::string(16, 'y');

struct RoomCase {
    const char* what;
    std::string batch;
    int64_t freeBytes;   // what the disk has, and what 36h reports
    int64_t shownBytes;  // -1: what 36h reports, when another writer fills the disk meanwhile
    int status;
    uint16_t error;
    std::string after;  // the batch file afterwards; empty: a beginning of the stamped line
};

class DiskRoom : public testing::TestWithParam<RoomCase> {};

TEST_P(DiskRoom, TheBatchFileIsRewrittenOnlyWhenTheLineFits) {
    const RoomCase& c = GetParam();
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    dos.diskFree = static_cast<uint64_t>(c.freeBytes);
    dos.diskFreeShown = c.shownBytes;
    sim::AddFile("C:\\KESTRUM.CFG", "FE.LOG\r\nBATCH.BAT\r\nBBS\r\n");
    sim::AddFile("C:\\FE.LOG", kLog);
    sim::AddFile("C:\\BATCH.BAT", c.batch);

    EXPECT_EQ(RunProgramOnSim(), c.status);
    EXPECT_EQ(ReportedNumber(), c.error);
    std::string after = sim::FileBytes("C:\\BATCH.BAT");
    if (c.after.empty()) {
        EXPECT_LT(after.size(), kStamped.size());
        EXPECT_EQ(kStamped.compare(0, after.size(), after), 0) << "what fit is the start of the stamped line";
    } else {
        EXPECT_EQ(after, c.after);
    }
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiskRoom,
    testing::Values(
        RoomCase{"NoClusterFreeAndTheLineNeedsOne", kFullCluster, 0, -1, 255, 61, kFullCluster},
        RoomCase{"ALongerFileLeavesRoomForItsStampedFirstLine", kFullCluster + kFullCluster + kFullCluster + "x", 0, -1,
                 0, 0, kStamped},
        RoomCase{"OnlyItsLineEndNeedsAClusterMore", kCarriedByItsLineEnd, 0, -1, 255, 61, kCarriedByItsLineEnd},
        RoomCase{"ExactlyTheClusterTheLineNeeds", kFullCluster, sim::kClusterSize, -1, 0, 0, kStamped},
        RoomCase{"NoClusterFreeButRoomInTheFilesOwn", "GO\r\n", 1 << 20, 0, 0, 0, "GO BBS 555-555-0142\r\n"},
        // Another program fills the disk between the question and the
        // write: the stamped line's new file is removed, the file as it was.
        RoomCase{"FilledByAnotherWriterMeanwhile", kFullCluster, 0, 1 << 20, 255, 61, kFullCluster},
        // With room in place alone, and none for the new file beside it,
        // the file is rewritten in place; room in both is a new file's.
        RoomCase{"RoomInPlaceAlone", kFullCluster + kFullCluster, sim::kClusterSize - 1, -1, 0, 0, kStamped},
        RoomCase{"RoomForTheNewFile", kFullCluster, 2 * sim::kClusterSize, -1, 0, 0, kStamped}),
    CaseName());

}  // namespace
