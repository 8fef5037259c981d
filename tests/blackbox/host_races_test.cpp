// Runs started at once over one batch file: each ends with status 0 or 255,
// and whenever one has ended the file holds exactly one line, ending in CR LF
// and beginning with the original line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/blackbox/host_run.h"

namespace {

const std::string kOriginal = "D:\\BBS\\DOORS\\LAUNCH.EXE /N2";

// The batch file as a reader that waits for writers sees it.
std::string ReadLocked(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return "<missing>";
    flock(fd, LOCK_SH);
    std::string bytes;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof(buffer))) > 0) bytes.append(buffer, static_cast<size_t>(got));
    close(fd);
    return bytes;
}

bool IsOneStampedLine(const std::string& bytes) {
    return bytes.size() >= kOriginal.size() + 2 && bytes.compare(0, kOriginal.size(), kOriginal) == 0 &&
           bytes.compare(bytes.size() - 2, 2, "\r\n") == 0 && bytes.find("\r\n") == bytes.size() - 2;
}

TEST(Races, AHundredRunsAtOnceLeaveOneStampedLine) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n");
    WriteFileBytes(path + "/FE.LOG", std::string(25, '.') + "NMBR = 5555550142\r\n");
    WriteFileBytes(path + "/BBSBATCH.BAT", kOriginal + "\r\n");

    const int kRuns = 100;
    // Each child's shell waits on a pipe, so that all of the runs start
    // together when it closes.
    int gate[2];
    ASSERT_EQ(pipe2(gate, O_CLOEXEC), 0);
    std::vector<pid_t> children;
    for (int run = 0; run < kRuns; ++run) {
        pid_t child = Spawn("/bin/sh", {"-c", "read go; exec timeout 60 \"$0\" </dev/null", KESTRUM_BINARY}, path,
                            gate[0], Output::File, "/dev/null");
        ASSERT_GT(child, 0);
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);  // the end of the pipe: every child goes

    int succeeded = 0;
    for (size_t ended = 0; ended < children.size(); ++ended) {
        int status = 0;
        pid_t child = wait(&status);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "a run ended by signal " << WTERMSIG(status);
        int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == 255) << "status " << code;
        if (code == 0) ++succeeded;
        std::string bytes = ReadLocked(path + "/BBSBATCH.BAT");
        ASSERT_TRUE(IsOneStampedLine(bytes)) << Shown(bytes);
    }
    EXPECT_GT(succeeded, 0);
    // The first success appended " BBS" and the number; each later one that
    // read an already stamped line, whose BBS now stands from column 24 on,
    // the number alone. Runs that read the same line append one number.
    std::string rest = ReadLocked(path + "/BBSBATCH.BAT").substr(kOriginal.size());
    const std::string first = " BBS 555-555-0142";
    const std::string later = " 555-555-0142";
    ASSERT_EQ(rest.compare(0, first.size(), first), 0) << Shown(rest);
    int numbers = 1;
    for (size_t at = first.size(); at + 2 < rest.size(); at += later.size(), ++numbers) {
        ASSERT_EQ(rest.compare(at, later.size(), later), 0) << Shown(rest);
    }
    EXPECT_LE(numbers, succeeded);
}

}  // namespace
