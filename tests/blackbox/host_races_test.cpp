// Runs started at once over one batch file: each ends with status 0 or 255,
// and whenever one has ended the file holds exactly one line, ending in CR LF
// and beginning with the original line. Two runs at once, each with a number
// of its own, end in one of the three ways the README gives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <map>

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

// A child's shell waits for the gate to open (its standard input to end),
// then runs the program under `timeout`, which kills a run still going after
// `seconds` and ends with 124, so that none outlives the test.
std::vector<std::string> GatedRun(int seconds) {
    return {"-c", "read go; exec timeout " + std::to_string(seconds) + " \"$0\" </dev/null", KESTRUM_BINARY};
}
constexpr int kTimedOut = 124;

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
        // A hundred runs share the machine: each may take three times as long.
        pid_t child = Spawn("/bin/sh", GatedRun(3 * kRunSeconds), path, gate[0], Output::File, "/dev/null");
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
        ASSERT_NE(code, kTimedOut) << "a run went on for more than " << 3 * kRunSeconds << " s: stuck";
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

// Both nodes' directories hold a KESTRUM.CFG naming the one batch file
// above them, and a log of a number of their own.
TEST(Races, TwoRunsAtOnceEndInOneOfThreeWays) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    const std::string numbers[] = {"5550001", "5550002"};
    for (int node = 0; node < 2; ++node) {
        std::string folder = path + "/NODE" + std::to_string(node + 1);
        mkdir(folder.c_str(), 0755);
        WriteFileBytes(folder + "/KESTRUM.CFG", "FE.LOG\r\n..\\BBSBATCH.BAT\r\nBBS\r\n");
        WriteFileBytes(folder + "/FE.LOG", std::string(25, '.') + "NMBR = " + numbers[node] + "\r\n");
    }
    const std::string batch = path + "/BBSBATCH.BAT";
    std::map<std::string, int> seen;
    for (int pair = 0; pair < 40; ++pair) {
        WriteFileBytes(batch, "GO\r\n");
        int gate[2];
        ASSERT_EQ(pipe2(gate, O_CLOEXEC), 0);
        pid_t children[2];
        for (int node = 0; node < 2; ++node) {
            std::string folder = path + "/NODE" + std::to_string(node + 1);
            children[node] =
                Spawn("/bin/sh", GatedRun(kRunSeconds), folder, gate[0], Output::File, "/dev/null", folder + "/errors");
            ASSERT_GT(children[node], 0);
        }
        close(gate[0]);
        close(gate[1]);
        int status[2];
        // Its timeout ends a stuck run before the limit here would end the shell.
        for (int node = 0; node < 2; ++node) {
            status[node] = WaitFor(children[node], 2 * kRunSeconds);
            ASSERT_NE(status[node], kTimedOut) << "a run went on for more than " << kRunSeconds << " s: stuck";
        }
        std::string after = ReadFileBytes(batch);
        std::string outcome;
        for (int node = 0; node < 2; ++node) {
            int other = 1 - node;
            std::string errors = ReadFileBytes(path + "/NODE" + std::to_string(node + 1) + "/errors");
            std::string held = HostReport(70, path + "/BBSBATCH.BAT: held locked by another process");
            if (status[node] == 255 && status[other] == 0 && cases::OutputMatches(held, errors) &&
                after == "GO BBS " + numbers[other] + "\r\n") {
                outcome = "one ends with 70, the file holds the other's stamp";
            }
            if (status[node] == 0 && status[other] == 0 && after == "GO BBS " + numbers[node] + "\r\n") {
                outcome = "both read the line and write, the later stamp kept";
            }
            if (status[node] == 0 && status[other] == 0 &&
                after == "GO BBS " + numbers[other] + " BBS " + numbers[node] + "\r\n") {
                outcome = "one after the other, both numbers appended";
            }
        }
        ASSERT_FALSE(outcome.empty()) << "statuses " << status[0] << " and " << status[1] << ", " << Shown(after);
        ++seen[outcome];
    }
    for (const auto& [outcome, count] : seen) std::cout << count << " of 40 pairs: " << outcome << "\n";
}

}  // namespace
