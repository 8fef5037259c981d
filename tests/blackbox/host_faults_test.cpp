// The host program under conditions a table of files cannot set up: break
// keys during a run, a file another process holds locked, a batch name that
// is a directory, a full disk, standard output that refuses bytes, and the
// report's location from run to run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/blackbox/host_run.h"
#include "tests/case_name.h"

namespace {

using case_names::operator<<;

const std::string kConfiguration = "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n";
const std::string kLog = std::string(25, '.') + "NMBR = 5555550142\r\n";

TEST(HostFaults, BreakKeysDuringARunHaveNoEffect) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", kConfiguration);
    WriteFileBytes(path + "/BBSBATCH.BAT", "GO\r\n");
    // The log is a pipe, so the run waits in the middle of the scan until the
    // test has sent its break keys.
    ASSERT_EQ(mkfifo((path + "/FE.LOG").c_str(), 0644), 0);
    pid_t child = Spawn(KESTRUM_BINARY, {}, path, -1, Output::File, path + "/out");
    ASSERT_GT(child, 0);
    int writer = open((path + "/FE.LOG").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGINT);
    kill(child, SIGQUIT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(write(writer, kLog.data(), kLog.size()), static_cast<ssize_t>(kLog.size()));
    close(writer);
    EXPECT_EQ(WaitFor(child, 60), 0);
    EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    EXPECT_EQ(ReadFileBytes(path + "/out"), "");
}

TEST(HostFaults, ABatchFileLockedByAnotherProcessIsError70AndStaysAsItWas) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", kConfiguration);
    WriteFileBytes(path + "/FE.LOG", kLog);
    WriteFileBytes(path + "/BBSBATCH.BAT", "GO\r\n");
    int held = open((path + "/BBSBATCH.BAT").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    RunResult result = RunIn(KESTRUM_BINARY, path);

    close(held);
    EXPECT_EQ(result.status, 255);
    EXPECT_TRUE(cases::OutputMatches(Report(70), result.output)) << Shown(result.output);
    EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO\r\n");
}

TEST(HostFaults, TheErrorLocationIsTheSameFromRunToRun) {
    TemporaryDirectory directory;
    WriteFileBytes(directory.path() + "/KESTRUM.CFG", "FE.LOG\r\n");
    RunResult first = RunIn(KESTRUM_BINARY, directory.path());
    RunResult second = RunIn(KESTRUM_BINARY, directory.path());
    EXPECT_EQ(first.status, 255);
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(first.output.substr(0, 19), "\r\nError 62 occurred");
}

TEST(HostFaults, ABatchNameThatIsADirectoryEndsAsAMissingBatchFile) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", "FE.LOG\r\nBATCHES\r\nBBS\r\n");
    WriteFileBytes(path + "/FE.LOG", kLog);
    ASSERT_EQ(mkdir((path + "/BATCHES").c_str(), 0755), 0);
    RunResult result = RunIn(KESTRUM_BINARY, path);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\r\n");
}

// A small file system of its own, mounted for the test and gone after it.
class SmallDisk {
  public:
    SmallDisk(const std::string& path, const char* size) : path_(path) {
        mkdir(path.c_str(), 0755);
        std::string options = std::string("size=") + size;
        mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount(path_.c_str());
    }
    bool mounted() const { return mounted_; }

  private:
    std::string path_;
    bool mounted_ = false;
};

// A small disk filled to the last page by another file.
void FillDisk(const std::string& disk) {
    int filler = open((disk + "/FILLER").c_str(), O_WRONLY | O_CREAT, 0644);
    std::string page(4096, 'f');
    while (write(filler, page.data(), page.size()) > 0) {
    }
    close(filler);
}

struct FullDiskCase {
    const char* what;
    std::string batch;
    int status;
    std::string output;  // "XXXX:XXXX" for any error location
    std::string after;
};

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, TheBatchFileIsRewrittenOnlyWhenTheLineFits) {
    const FullDiskCase& c = GetParam();
    TemporaryDirectory directory;
    std::string disk = directory.path() + "/disk";
    SmallDisk small(disk, "32k");
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here; the simulated DOS covers a full disk";
    WriteFileBytes(disk + "/KESTRUM.CFG", kConfiguration);
    WriteFileBytes(disk + "/FE.LOG", kLog);
    WriteFileBytes(disk + "/BBSBATCH.BAT", c.batch);
    FillDisk(disk);

    RunResult result = RunIn(KESTRUM_BINARY, disk);

    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(cases::OutputMatches(c.output, result.output)) << Shown(result.output);
    EXPECT_EQ(ReadFileBytes(disk + "/BBSBATCH.BAT"), c.after);
}

// A first line that fills one page needs a second one once stamped; a short
// one fits in the page the file holds already.
const std::string kFullPage = std::string(4090, 'x') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDisk,
    testing::Values(FullDiskCase{"TooFullForTheStampedLine", kFullPage, 255, Report(61), kFullPage},
                    FullDiskCase{"RoomInTheFilesLastPage", "GO\r\n", 0, "", "GO BBS 555-555-0142\r\n"}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.what; });

struct OutputCase {
    const char* what;
    std::string configuration;  // "" for none
    Output output;
    int status;
};

class RefusingOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(RefusingOutput, EndsTheRunWithItsStatusAndNoHang) {
    TemporaryDirectory directory;
    if (!GetParam().configuration.empty()) {
        WriteFileBytes(directory.path() + "/KESTRUM.CFG", GetParam().configuration);
    }
    RunResult result = RunIn(KESTRUM_BINARY, directory.path(), GetParam().output, 10);
    EXPECT_EQ(result.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(MissingFileEndAndReport, RefusingOutput,
                         testing::Values(OutputCase{"MissingFileEndToClosedOutput", "", Output::Closed, 0},
                                         OutputCase{"MissingFileEndToFullDevice", "", Output::DeviceFull, 0},
                                         OutputCase{"ReportToClosedOutput", "FE.LOG\r\n", Output::Closed, 255},
                                         OutputCase{"ReportToFullDevice", "FE.LOG\r\n", Output::DeviceFull, 255}),
                         [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.what); });

}  // namespace
