// A named pipe as the log: a front end that opens it, writes one call and
// closes it gets that call stamped, whether it comes before the run or after
// it; with no writer the run waits, and a break key or SIGTERM ends it with
// the batch file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/blackbox/host_run.h"

namespace {

const std::string kBatch = "GO\r\n";

class FifoLog : public testing::Test {
  protected:
    void SetUp() override {
        WriteFileBytes(path() + "/KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n");
        WriteFileBytes(path() + "/BBSBATCH.BAT", kBatch);
        ASSERT_EQ(mkfifo((path() + "/FE.LOG").c_str(), 0644), 0);
    }
    const std::string& path() const { return directory_.path(); }

    pid_t StartRun() {
        return Spawn(KESTRUM_BINARY, {}, path(), -1, Output::File, path() + "/out", path() + "/errors");
    }

    // A front end's one call: the FIFO opened (which waits for the run), one
    // call written, the FIFO closed.
    pid_t WriteOneCall(const std::string& number) {
        std::string call = std::string(25, '.') + "RING\r\n" + std::string(25, '.') + "NMBR = " + number + "\r\n";
        std::string fifo = path() + "/FE.LOG";
        pid_t writer = fork();
        if (writer == 0) {
            int fd = open(fifo.c_str(), O_WRONLY);
            bool written = fd >= 0 && write(fd, call.data(), call.size()) == static_cast<ssize_t>(call.size());
            _exit(written && close(fd) == 0 ? 0 : 1);
        }
        return writer;
    }

  private:
    TemporaryDirectory directory_;
};

TEST_F(FifoLog, FiveOneShotWritersAreEachStamped) {
    for (int call = 0; call < 5; ++call) {
        WriteFileBytes(path() + "/BBSBATCH.BAT", kBatch);
        std::string number = "555555014" + std::to_string(call);
        bool writerFirst = call % 2 == 0;
        pid_t writer = writerFirst ? WriteOneCall(number) : -1;
        if (writerFirst) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pid_t run = StartRun();
        if (!writerFirst) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            writer = WriteOneCall(number);
        }
        ASSERT_GT(run, 0);
        ASSERT_GT(writer, 0);
        int status = WaitFor(run);
        // A writer whose run has gone would wait for ever to open the FIFO.
        if (status != 0) kill(writer, SIGKILL);
        ASSERT_EQ(status, 0) << ReadFileBytes(path() + "/errors");
        ASSERT_EQ(WaitFor(writer), 0) << "the writer's call went nowhere";
        EXPECT_EQ(ReadFileBytes(path() + "/BBSBATCH.BAT"), "GO BBS 555-555-014" + std::to_string(call) + "\r\n")
            << (writerFirst ? "the writer came first" : "the run came first");
    }
}

TEST_F(FifoLog, WithoutAWriterTheRunWaitsUntilABreakKeyOrSigtermEndsIt) {
    for (int signal : {SIGINT, SIGTERM}) {
        pid_t run = StartRun();
        ASSERT_GT(run, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(kill(run, 0), 0) << "the run ended without a writer";
        kill(run, signal);
        EXPECT_EQ(WaitFor(run), 128 + signal);
        EXPECT_EQ(ReadFileBytes(path() + "/errors"),
                  "Interrupted before the batch file was written: nothing was stamped.\n");
        EXPECT_EQ(ReadFileBytes(path() + "/out"), "");
        EXPECT_EQ(ReadFileBytes(path() + "/BBSBATCH.BAT"), kBatch);
    }
}

}  // namespace
