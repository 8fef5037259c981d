// The host program's rewrite of the batch file: a new file beside it takes
// its place, so that a run killed at any moment leaves the file as it was or
// stamped, and a signal never makes a stamped run end as if nothing was
// stamped. A file that a new one would not replace as its user sees it (a
// hard link, another owner, a directory the run may not write) is written in
// place; a symbolic link is followed to the file it names, and the file's
// mode is kept. A log is read whatever lock its writer holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

#include "tests/blackbox/host_run.h"

namespace {

const std::string kLog = "12-22-26 10:41:07 [MDM]  RING\r\n12-22-26 10:41:07 [MDM]  NMBR = 5555550142\r\n";
const std::string kNewFileSuffix = ".kestrum-new";

void WriteSetup(const std::string& path, const std::string& batch, const std::string& batchName = "BBSBATCH.BAT") {
    WriteFileBytes(path + "/KESTRUM.CFG", "FE.LOG\r\n" + batchName + "\r\nBBS\r\n");
    WriteFileBytes(path + "/FE.LOG", kLog);
    WriteFileBytes(path + "/" + batchName, batch);
}

// The names in a directory other than those of the setup.
std::vector<std::string> LeftBeside(const std::string& path) {
    std::string listing = CommandOutput("ls -A " + Quoted(path));
    std::vector<std::string> left;
    for (size_t from = 0, end; (end = listing.find('\n', from)) != std::string::npos; from = end + 1) {
        std::string name = listing.substr(from, end - from);
        if (name != "KESTRUM.CFG" && name != "FE.LOG" && name != "BBSBATCH.BAT" && name != "errors") {
            left.push_back(name);
        }
    }
    return left;
}

void SleepMicroseconds(long microseconds) {
    timespec pause{0, microseconds * 1000};
    nanosleep(&pause, nullptr);
}

// How long a whole run takes here, the middle of a few.
long RunMicroseconds(const std::string& path, const std::string& batch) {
    std::vector<long> times;
    for (int i = 0; i < 7; ++i) {
        WriteFileBytes(path + "/BBSBATCH.BAT", batch);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunIn(KESTRUM_BINARY, path).status, 0);
        times.push_back(static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count()));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Runs of a 32,000-byte first line, each sent `signal` at a moment drawn
// across a whole run's time; each ends as `check` says it may.
template <typename Check>
void SendAtRandomMoments(int signal, int runs, const Check& check) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    const std::string batch = std::string(32000, 'x') + "\r\nLINE 2\r\n";
    WriteSetup(path, batch);
    long whole = RunMicroseconds(path, batch);
    std::mt19937 random(static_cast<unsigned>(signal));
    int cutShort = 0;
    for (int run = 0; run < runs; ++run) {
        WriteFileBytes(path + "/BBSBATCH.BAT", batch);
        pid_t child = Spawn(KESTRUM_BINARY, {}, path, -1, Output::File, "/dev/null", path + "/errors");
        ASSERT_GT(child, 0);
        SleepMicroseconds(static_cast<long>(random() % static_cast<unsigned>(whole + whole / 4 + 1)));
        kill(child, signal);
        int status = WaitFor(child);
        if (status != 0) ++cutShort;
        check(path, batch, status);
    }
    std::cout << cutShort << " of " << runs << " runs cut short, a run taking " << whole << " us\n";
}

TEST(HostRewrite, AKillAtAnyMomentLeavesTheBatchFileAsItWasOrStamped) {
    SendAtRandomMoments(SIGKILL, 320, [](const std::string& path, const std::string& batch, int status) {
        std::string after = ReadFileBytes(path + "/BBSBATCH.BAT");
        std::string stamped = batch.substr(0, 32000) + " BBS 555-555-0142\r\n";
        ASSERT_TRUE(after == batch || after == stamped)
            << "status " << status << ": " << after.size() << " bytes, ending " << Shown(after.substr(31990));
        std::vector<std::string> left = LeftBeside(path);
        ASSERT_LE(left.size(), 1u);
        if (!left.empty()) {
            ASSERT_EQ(left[0], "BBSBATCH.BAT" + kNewFileSuffix);
        }
    });
}

// A stamped file means a run that ended with 0; one that ended by a signal
// changed nothing.
TEST(HostRewrite, ARunEndsWithItsOwnStatusOnceItWrites) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SendAtRandomMoments(signal, 120, [signal](const std::string& path, const std::string& batch, int status) {
            std::string after = ReadFileBytes(path + "/BBSBATCH.BAT");
            if (after == batch) {
                // Ended by the program, or, before it had taken the signals,
                // by the signal itself.
                ASSERT_TRUE(status == 128 + signal || status == 1000 + signal) << "status " << status;
                if (status == 128 + signal) {
                    ASSERT_EQ(ReadFileBytes(path + "/errors"),
                              "Interrupted before the batch file was written: nothing was stamped.\n");
                }
            } else {
                ASSERT_EQ(after, batch.substr(0, 32000) + " BBS 555-555-0142\r\n");
                ASSERT_EQ(status, 0) << "stamped, yet ended by signal " << signal;
            }
            ASSERT_TRUE(LeftBeside(path).empty());
        });
    }
}

// The new file a killed run left is removed by the next; a trial run leaves
// it be, as it changes no file.
TEST(HostRewrite, TheNextRunRemovesTheNewFileAKilledRunLeft) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteSetup(path, "GO\r\n");
    WriteFileBytes(path + "/BBSBATCH.BAT" + kNewFileSuffix, "GO BBS 55");
    EXPECT_EQ(RunIn(KESTRUM_BINARY, path, Output::File, kRunSeconds, {"-n"}).status, 0);
    EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT" + kNewFileSuffix), "GO BBS 55");
    EXPECT_EQ(RunIn(KESTRUM_BINARY, path).status, 0);
    EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    EXPECT_TRUE(LeftBeside(path).empty());
}

std::string TrialRow(const std::string& path, const std::string& label) {
    std::string output = RunIn(KESTRUM_BINARY, path, Output::File, kRunSeconds, {"-n"}).output;
    size_t at = output.find(label);
    return at == std::string::npos ? output : output.substr(at, output.find('\n', at) - at);
}

TEST(HostRewrite, ASymbolicLinkIsFollowedAndTheModeKept) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    mkdir((path + "/DOORS").c_str(), 0755);
    WriteSetup(path, "GO\r\n", "DOORS/door.bat");
    WriteFileBytes(path + "/KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n");
    ASSERT_EQ(chmod((path + "/DOORS/door.bat").c_str(), 0751), 0);
    ASSERT_EQ(symlink("DOORS/door.bat", (path + "/BBSBATCH.BAT").c_str()), 0);
    EXPECT_EQ(TrialRow(path, "Rewrite:"), "Rewrite:          a new file beside it takes its place");
    EXPECT_EQ(RunIn(KESTRUM_BINARY, path).status, 0);
    struct stat link;
    ASSERT_EQ(lstat((path + "/BBSBATCH.BAT").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link is kept";
    EXPECT_EQ(ReadFileBytes(path + "/DOORS/door.bat"), "GO BBS 555-555-0142\r\n");
    struct stat file;
    ASSERT_EQ(stat((path + "/DOORS/door.bat").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 07777, 0751u);
    EXPECT_EQ(CommandOutput("ls -A " + Quoted(path + "/DOORS")), "door.bat\n");
}

// Each in place, as the trial run says: the file stays the one its links,
// its owner and its directory have.
TEST(HostRewrite, AFileARenameWouldChangeIsWrittenInPlace) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteSetup(path, "GO\r\n");
    ASSERT_EQ(link((path + "/BBSBATCH.BAT").c_str(), (path + "/OTHER.BAT").c_str()), 0);
    EXPECT_EQ(TrialRow(path, "Rewrite:"), "Rewrite:          in place: the batch file has other links");
    EXPECT_EQ(RunIn(KESTRUM_BINARY, path).status, 0);
    EXPECT_EQ(ReadFileBytes(path + "/OTHER.BAT"), "GO BBS 555-555-0142\r\n") << "both links see the stamp";
    if (geteuid() != 0) {
        GTEST_SKIP() << "a file of another owner needs root to be made";
    }
    TemporaryDirectory owned;
    WriteSetup(owned.path(), "GO\r\n");
    ASSERT_EQ(chown((owned.path() + "/BBSBATCH.BAT").c_str(), 65534, 65534), 0);
    EXPECT_EQ(TrialRow(owned.path(), "Rewrite:"),
              "Rewrite:          in place: another user or group owns the batch file");
    EXPECT_EQ(RunIn(KESTRUM_BINARY, owned.path()).status, 0);
    struct stat file;
    ASSERT_EQ(stat((owned.path() + "/BBSBATCH.BAT").c_str(), &file), 0);
    EXPECT_EQ(file.st_uid, 65534u) << "its owner kept";
    EXPECT_EQ(ReadFileBytes(owned.path() + "/BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
}

// A directory the run may not write, as a user who is not root (root may
// write any): the batch file, writable, is stamped in place.
TEST(HostRewrite, AFileInADirectoryTheRunMayNotWriteIsWrittenInPlace) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteSetup(path, "GO\r\n");
    std::string run = Quoted(KESTRUM_BINARY);
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(path.c_str(), 0755), 0);
        for (const char* name : {"", "/KESTRUM.CFG", "/FE.LOG", "/BBSBATCH.BAT"}) {
            ASSERT_EQ(chown((path + name).c_str(), 65534, 65534), 0);
        }
        run = "setpriv --reuid=65534 --regid=65534 --clear-groups " + run;
    }
    ASSERT_EQ(chmod(path.c_str(), 0555), 0);
    std::string trial = CommandOutput("cd " + Quoted(path) + " && " + run + " -n </dev/null");
    EXPECT_NE(trial.find("Rewrite:          in place: its directory cannot be written"), std::string::npos) << trial;
    EXPECT_TRUE(Shell("cd " + Quoted(path) + " && " + run + " </dev/null"));
    EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    chmod(path.c_str(), 0755);
}

// A front end that holds its log locked, by flock or by fcntl, while it
// writes: every Unix reader of a log reads it all the same. The batch file
// keeps its lock: another run holding it is error 70.
TEST(HostRewrite, ALogIsReadWhateverLockItsWriterHolds) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    for (const char* lock : {"flock", "fcntl"}) {
        WriteSetup(path, "GO\r\n");
        int held = open((path + "/FE.LOG").c_str(), O_RDWR);
        ASSERT_GE(held, 0);
        if (std::string(lock) == "flock") {
            ASSERT_EQ(flock(held, LOCK_EX), 0);
        } else {
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            ASSERT_EQ(fcntl(held, F_SETLK, &whole), 0);
        }
        RunResult result = RunIn(KESTRUM_BINARY, path);
        close(held);
        EXPECT_EQ(result.status, 0) << lock << ": " << result.errors;
        EXPECT_EQ(ReadFileBytes(path + "/BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n") << lock;
    }
}

}  // namespace
