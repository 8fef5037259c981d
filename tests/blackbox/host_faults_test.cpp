// The host program under conditions a table of files cannot set up: break
// keys during a run, a file another process holds locked, a batch name that
// is a directory, a batch file named KYBD: with a line on standard input, a
// full disk, standard output that refuses bytes, and the report's location
// from run to run.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "tests/blackbox/host_run.h"
#include "tests/case_name.h"

namespace {

using case_names::operator<<;

const std::string kConfiguration = "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n";
const std::string kLog = std::string(25, '.') + "NMBR = 5555550142\r\n";

// KESTRUM.CFG, the log and the batch file "GO" in `path`.
void WriteSetup(const std::string& path) {
    WriteFileBytes(path + "/KESTRUM.CFG", kConfiguration);
    WriteFileBytes(path + "/FE.LOG", kLog);
    WriteFileBytes(path + "/BBSBATCH.BAT", "GO\r\n");
}

// The FIFO `fifo` opened to write once `run` has opened it to read, or -1
// with `why` telling what the run did instead: it ended first, or it did
// not open the log within a run's limit (and was killed). An opening that
// waited would wait for ever for a run that has ended.
int OpenOnceTheRunReads(const std::string& fifo, pid_t run, std::string& why) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunSeconds);
    for (;;) {
        int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            fcntl(writer, F_SETFL, 0);
            return writer;
        }
        int status = 0;
        if (errno != ENXIO) {
            why = std::string("the log could not be opened: ") + strerror(errno);
        } else if (waitpid(run, &status, WNOHANG) == run) {
            why = "the run ended (status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                  ") before it opened the log";
        } else if (std::chrono::steady_clock::now() > deadline) {
            kill(run, SIGKILL);
            waitpid(run, &status, 0);
            why = "the run had not opened the log after " + std::to_string(kRunSeconds) + " s, and was killed";
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        return -1;
    }
}

// Ctrl-\ never stops a run (a break key, SIGTERM and a hangup stop one that
// has changed nothing: host_fifo_test.cpp).
TEST(HostFaults, TheQuitKeyDuringARunHasNoEffect) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", kConfiguration);
    WriteFileBytes(path + "/BBSBATCH.BAT", "GO\r\n");
    // The log is a pipe, so the run waits in the middle of the scan until the
    // test has sent its key.
    ASSERT_EQ(mkfifo((path + "/FE.LOG").c_str(), 0644), 0);
    pid_t child = Spawn(KESTRUM_BINARY, {}, path, -1, Output::File, path + "/out", path + "/errors");
    ASSERT_GT(child, 0);
    std::string why;
    int writer = OpenOnceTheRunReads(path + "/FE.LOG", child, why);
    ASSERT_GE(writer, 0) << why << ": " << ReadFileBytes(path + "/errors");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGQUIT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Should the run have gone, the write fails instead of ending the test.
    sighandler_t before = signal(SIGPIPE, SIG_IGN);
    ssize_t written = write(writer, kLog.data(), kLog.size());
    signal(SIGPIPE, before);
    close(writer);
    EXPECT_EQ(written, static_cast<ssize_t>(kLog.size())) << "the run no longer read the log";
    EXPECT_EQ(WaitFor(child), 0);
    EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    EXPECT_EQ(ReadFileBytes(path + "/out"), "");
}

TEST(HostFaults, ABatchFileLockedByAnotherProcessIsError70AndStaysAsItWas) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteSetup(path);
    int held = open((path + "/BBSBATCH.BAT").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    // A trial run foresees it, opening the file to write as the run does.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-n"}, std::vector<std::string>{}}) {
        RunResult result = RunIn(KESTRUM_BINARY, path, Output::File, kRunSeconds, arguments);
        EXPECT_EQ(result.status, 255);
        EXPECT_TRUE(
            cases::OutputMatches(HostReport(70, path + "/BBSBATCH.BAT: held locked by another process"), result.errors))
            << Shown(result.errors);
        // A trial run shows what it read before it met the lock.
        EXPECT_EQ(result.output.rfind("KESTRUM trial run", 0), arguments.empty() ? std::string::npos : 0u);
        EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO\r\n");
    }
    close(held);
}

TEST(HostFaults, TheErrorLocationIsTheSameFromRunToRun) {
    TemporaryDirectory directory;
    WriteFileBytes(directory.path() + "/KESTRUM.CFG", "FE.LOG\r\n");
    RunResult first = RunIn(KESTRUM_BINARY, directory.path());
    RunResult second = RunIn(KESTRUM_BINARY, directory.path());
    EXPECT_EQ(first.status, 255);
    EXPECT_EQ(first.errors, second.errors);
    EXPECT_EQ(first.errors.substr(0, 18), "\nError 62 occurred");
}

TEST(HostFaults, ABatchNameThatIsADirectoryEndsAsAMissingBatchFile) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", "FE.LOG\r\nBATCHES\r\nBBS\r\n");
    WriteFileBytes(path + "/FE.LOG", kLog);
    ASSERT_EQ(mkdir((path + "/BATCHES").c_str(), 0755), 0);
    RunResult result = RunIn(KESTRUM_BINARY, path);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\n");
}

// KYBD: names the keyboard, standard input, which is read but cannot be
// written. On the host a file may be called KYBD:, and the check that the
// batch file exists finds it: the batch line comes from standard input, and
// the opening to write it is error 54.
TEST(HostFaults, ABatchFileNamedKybdColonIsReadFromStandardInputAndIsError54) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", "FE.LOG\r\nKYBD:\r\nBBS\r\n");
    WriteFileBytes(path + "/FE.LOG", kLog);
    WriteFileBytes(path + "/KYBD:", "GO\r\n");
    WriteFileBytes(path + "/in", "GO\r\n");
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-n"}, std::vector<std::string>{}}) {
        int input = open((path + "/in").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(input, 0);
        pid_t child = Spawn(KESTRUM_BINARY, arguments, path, input, Output::File, path + "/out", path + "/errors");
        close(input);
        ASSERT_GT(child, 0);
        EXPECT_EQ(WaitFor(child), 255);
        std::string errors = ReadFileBytes(path + "/errors");
        EXPECT_TRUE(cases::OutputMatches(HostReport(54), errors)) << Shown(errors);
        EXPECT_EQ(ReadFileBytes(path + "/KYBD:"), "GO\r\n");
    }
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
    std::string errors;  // "XXXX:XXXX" for any error location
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

    // A trial run makes the same check, and leaves the file as it was.
    RunResult trial = RunIn(KESTRUM_BINARY, disk, Output::File, kRunSeconds, {"-n"});
    EXPECT_EQ(trial.status, c.status);
    if (c.status != 0) {
        EXPECT_TRUE(cases::OutputMatches(c.errors, trial.errors)) << Shown(trial.errors);
    }
    EXPECT_EQ(ReadFileBytes(disk + "/BBSBATCH.BAT"), c.batch);

    RunResult result = RunIn(KESTRUM_BINARY, disk);

    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(cases::OutputMatches(c.errors, result.errors)) << Shown(result.errors);
    EXPECT_EQ(ReadFileBytes(disk + "/BBSBATCH.BAT"), c.after);
}

// A first line that fills one page needs a second one once stamped; a short
// one fits in the page the file holds already.
const std::string kFullPage = std::string(4090, 'x') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDisk,
    testing::Values(FullDiskCase{"TooFullForTheStampedLine", kFullPage, 255, HostReport(61), kFullPage},
                    FullDiskCase{"RoomInTheFilesLastPage", "GO\r\n", 0, "", "GO BBS 555-555-0142\r\n"}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.what; });

// Standard output, or standard error, that takes no byte: closed, or the
// full device.
struct OutputCase {
    const char* what;
    std::string configuration;  // "" for none
    std::vector<std::string> arguments;
    Output output;
    std::string errors;  // where standard error goes
    int status;
};

class RefusingOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(RefusingOutput, EndsTheRunWithItsStatusAndNoHang) {
    const OutputCase& c = GetParam();
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    if (!c.configuration.empty()) {
        WriteFileBytes(path + "/KESTRUM.CFG", c.configuration);
        WriteFileBytes(path + "/FE.LOG", kLog);
        WriteFileBytes(path + "/BBSBATCH.BAT", "GO\r\n");
    }
    pid_t child = Spawn(KESTRUM_BINARY, c.arguments, path, -1, c.output, path + ".out", c.errors);
    EXPECT_EQ(WaitFor(child), c.status);
    if (c.configuration == kConfiguration) {
        bool stamps = c.status == 0 && c.arguments.empty();
        EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), stamps ? "GO BBS 555-555-0142\r\n" : "GO\r\n");
    }
}

const std::string kTwoLines = "FE.LOG\r\nBBSBATCH.BAT\r\n";
const std::string kFile = "/dev/null";
const std::string kFull = "/dev/full";

// A message refused is dropped: the run ends as it would have. What the user
// asked to see, refused, ends the run with error 57 (on standard error).
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusingOutput,
    testing::Values(OutputCase{"MissingFileEndToFullErrors", "", {}, Output::File, kFull, 0},
                    OutputCase{"ReportToFullErrors", kTwoLines, {}, Output::File, kFull, 255},
                    OutputCase{"RefusalToFullErrors", "", {"-x"}, Output::File, kFull, 255},
                    OutputCase{"StampWithOutputAndErrorsFull", kConfiguration, {}, Output::DeviceFull, kFull, 0},
                    OutputCase{"UsageToFullOutput", "", {"--help"}, Output::DeviceFull, kFile, 255},
                    OutputCase{"VersionToClosedOutput", "", {"-V"}, Output::Closed, kFile, 255},
                    OutputCase{"TrialToFullOutput", kConfiguration, {"-n"}, Output::DeviceFull, kFile, 255},
                    OutputCase{"TrialToFullOutputAndErrors", kConfiguration, {"-n"}, Output::DeviceFull, kFull, 255}),
    [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.what); });

TEST(HostFaults, AUsageThatStandardOutputRefusesIsError57) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    pid_t child = Spawn(KESTRUM_BINARY, {"--help"}, path, -1, Output::DeviceFull, path + ".out", path + ".err");
    EXPECT_EQ(WaitFor(child), 255);
    std::string errors = ReadFileBytes(path + ".err");
    EXPECT_TRUE(cases::OutputMatches(HostReport(57, "standard output: No space left on device"), errors))
        << Shown(errors);
}

}  // namespace

// A pipe whose reader stops reading: the reader reads `keep` bytes (none: it
// is gone before the run writes) and closes its end. The run ends quietly,
// with the status it would have had, every time.
int RunIntoAPipeReadFor(const std::string& directory, const std::vector<std::string>& arguments, size_t keep,
                        std::string& errors) {
    int ends[2];
    if (pipe(ends) != 0 || fcntl(ends[0], F_SETFD, FD_CLOEXEC) != 0) return -1;
    pid_t child = Spawn(KESTRUM_BINARY, arguments, directory, -1, Output::File,
                        "/proc/self/fd/" + std::to_string(ends[1]), directory + ".err");
    close(ends[1]);
    for (char byte; keep != 0 && read(ends[0], &byte, 1) == 1; --keep) {
    }
    close(ends[0]);
    int status = WaitFor(child);
    errors = ReadFileBytes(directory + ".err");
    return status;
}

TEST(HostFaults, AReaderThatStopsReadingEndsTheRunQuietly) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteSetup(path);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-n"}, std::vector<std::string>{"--help"}, std::vector<std::string>{"-V"}}) {
        for (size_t keep : {size_t{1}, size_t{0}}) {
            for (int run = 0; run < 20; ++run) {
                std::string errors;
                ASSERT_EQ(RunIntoAPipeReadFor(path, arguments, keep, errors), 0) << arguments[0] << ": " << errors;
                ASSERT_EQ(errors, "") << arguments[0];
            }
        }
    }
    EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO\r\n");
}

// DOS names hold at most 129 characters, the current directory's path among
// them: a working directory deeper than that cannot be named, error 68.
// A working directory as deep as the host has them, past the 129 characters
// of a DOS name, its long names kept: the run finds its files, named as the
// host has them, and stamps.
TEST(HostFaults, AWorkingDirectoryAsDeepAsTheHostHasIsTheCurrentDirectory) {
    TemporaryDirectory directory;
    std::string path = directory.path();
    while (path.size() <= 300) {
        path += "/A Longer Directory Name";
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    }
    WriteFileBytes(path + "/KESTRUM.CFG", "callerid.ttyS0\r\nnode.batch.sh\r\nBBS\r\n");
    WriteFileBytes(path + "/callerid.ttyS0", std::string(25, '.') + "NMBR = 5555550142\r\n");
    WriteFileBytes(path + "/node.batch.sh", "GO\r\n");
    RunResult result = RunIn(KESTRUM_BINARY, path);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(ReadFileBytes(path + "/node.batch.sh"), "GO BBS 555-555-0142\r\n");
}

namespace {

// The host hands the system a name whole, so a trial shows a missing one
// whole too, past the 79 bytes DOS is handed.
TEST(HostTrial, ShowsAMissingNameWhole) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    const std::string name = std::string(120, 'L') + ".LOG";
    WriteFileBytes(path + "/KESTRUM.CFG", name + "\r\nBBSBATCH.BAT\r\nBBS\r\n");
    WriteFileBytes(path + "/BBSBATCH.BAT", "GO\r\n");
    RunResult trial = RunIn(KESTRUM_BINARY, path, Output::File, kRunSeconds, {"-n"});
    EXPECT_EQ(trial.status, 0);
    EXPECT_NE(trial.output.find("Not found:        the log, looked for as \"" + name + "\"\n"), std::string::npos)
        << trial.output;
}

}  // namespace
