// The host program under conditions a table of files cannot set up: break
// keys during a run, a file another process holds locked, and the report's
// location from run to run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/blackbox/host_run.h"

namespace {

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
    pid_t child = fork();
    if (child == 0) {
        int output = open((path + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, 1);
        if (chdir(path.c_str()) != 0) _exit(126);
        execl(KESTRUM_BINARY, KESTRUM_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    int writer = open((path + "/FE.LOG").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGINT);
    kill(child, SIGQUIT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(write(writer, kLog.data(), kLog.size()), static_cast<ssize_t>(kLog.size()));
    close(writer);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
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
    EXPECT_TRUE(cases::OutputMatches("\r\nError 70 occurred in module KESTRUM  at address XXXX:XXXX\r\n",
                                     result.output))
        << cases::Shown(result.output);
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

}  // namespace
