// The host program on a real terminal: tmux runs it in an 80x25 pane, and the
// pane's text and cursor are read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/blackbox/host_run.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

// The program in a pane of its own; its exit status lands in the file
// "status" of its directory, whole: the shell writes it under another name
// first, since a file being written can be read empty.
class Pane {
  public:
    // `before`: a shell command run first, in the same pane; `after`, one run
    // once the status is written.
    explicit Pane(const std::string& directory, const std::string& arguments = "", const std::string& before = "",
                  const std::string& after = "")
        : directory_(directory), tmux_("tmux -L kestrum-test-" + std::to_string(getpid())) {
        std::string command = "cd '" + directory + "' && " + before + KESTRUM_BINARY + " " + arguments +
                              "; echo status=\\$? > status.part && mv status.part status; " +
                              (after.empty() ? "" : after + "; ") + "sleep 60";
        started_ = system((tmux_ + " new-session -d -x 80 -y 25 \"" + command + "\"").c_str()) == 0;
    }
    ~Pane() {
        if (system((tmux_ + " kill-server 2>/dev/null").c_str()) != 0) {
        }
    }
    bool started() const { return started_; }
    // The status once the program has ended, or "" after the wait.
    std::string Status(int waitMilliseconds) const {
        for (int waited = 0;; waited += 50) {
            std::string status = ReadFileBytes(directory_ + "/status");
            if (status != "<missing>") return status;
            if (waited >= waitMilliseconds) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::vector<std::string> Screen() const { return Lines(CommandOutput(tmux_ + " capture-pane -p")); }
    // The screen once its row `row` (from 1) holds `text`, or as it is after the wait.
    std::vector<std::string> ScreenShowing(size_t row, const std::string& text, int waitMilliseconds) const {
        for (int waited = 0;; waited += 50) {
            std::vector<std::string> screen = Screen();
            if ((screen.size() >= row && screen[row - 1] == text) || waited >= waitMilliseconds) return screen;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // The process id of the program the pane runs, or "".
    std::string ProgramId() const {
        std::string shell = CommandOutput(tmux_ + " display -p '#{pane_pid}'");
        std::string id = CommandOutput("pgrep -P " + shell.substr(0, shell.find('\n')));
        return id.substr(0, id.find('\n'));
    }
    std::string Cursor() const { return CommandOutput(tmux_ + " display -p '#{cursor_y},#{cursor_x}'"); }
    void Type(const std::string& keys) const {
        if (system((tmux_ + " send-keys " + keys).c_str()) != 0) ADD_FAILURE() << "send-keys failed";
    }

  private:
    std::string directory_;
    std::string tmux_;
    bool started_ = false;
};

// A host program's message is a line like any other: what the terminal
// showed stays, and the cursor goes on below the message.
TEST(Terminal, TheMissingFileMessageFollowsWhatTheTerminalShowed) {
    TemporaryDirectory directory;
    Pane pane(directory.path(), "", "echo shown before; ");
    ASSERT_TRUE(pane.started()) << "tmux must run";
    EXPECT_EQ(pane.Status(5000), "status=0\n");
    std::vector<std::string> screen = pane.Screen();
    ASSERT_GE(screen.size(), 2u);
    EXPECT_EQ(screen[0], "shown before");
    EXPECT_EQ(screen[1], "Config file not found!  Check your setup!.");
    for (size_t row = 2; row < screen.size(); ++row) EXPECT_EQ(screen[row], "") << "row " << row + 1;
    EXPECT_EQ(pane.Cursor(), "2,0\n") << "row 3, column 1";
}

TEST(Terminal, AFatalReportAtTheConsoleWaitsForOneKey) {
    TemporaryDirectory directory;
    WriteFileBytes(directory.path() + "/KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n");
    Pane pane(directory.path());
    ASSERT_TRUE(pane.started()) << "tmux must run";
    std::vector<std::string> screen = pane.ScreenShowing(4, "Hit any key to return to system", 10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(pane.Status(0), "") << "the run waits for a key";
    ASSERT_GE(screen.size(), 4u);
    EXPECT_EQ(screen[1].substr(0, 48), ReportPrefix(62).substr(2));
    EXPECT_EQ(screen[2], "");
    EXPECT_EQ(screen[3], "Hit any key to return to system");

    pane.Type("F1");  // an extended key: an escape sequence
    EXPECT_EQ(pane.Status(5000), "status=255\n");
}

// The report and the key prompt go to standard error: the run waits for a
// key where standard error is the terminal, whatever standard output is, and
// not where it is a file, though standard output be the terminal.
TEST(Terminal, TheKeyWaitFollowsStandardErrorNotStandardOutput) {
    struct Case {
        const char* redirection;
        bool waits;
    };
    for (const Case& c : {Case{"> out.txt", true}, Case{"2> errors.txt", false}}) {
        TemporaryDirectory directory;
        WriteFileBytes(directory.path() + "/KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n");
        Pane pane(directory.path(), c.redirection);
        ASSERT_TRUE(pane.started()) << "tmux must run";
        if (c.waits) {
            std::vector<std::string> screen = pane.ScreenShowing(4, "Hit any key to return to system", 10000);
            ASSERT_GE(screen.size(), 4u) << c.redirection;
            EXPECT_EQ(screen[3], "Hit any key to return to system") << c.redirection;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_EQ(pane.Status(0), "") << c.redirection << ": the run waits for a key";
            pane.Type("Enter");
        }
        EXPECT_EQ(pane.Status(5000), "status=255\n") << c.redirection;
        if (!c.waits) {
            EXPECT_EQ(ReadFileBytes(directory.path() + "/errors.txt").substr(1, 48), ReportPrefix(62).substr(2))
                << c.redirection;
        }
    }
}

TEST(Terminal, ATrialRunReportsAFailureWithoutWaitingForAKey) {
    TemporaryDirectory directory;
    WriteFileBytes(directory.path() + "/KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n");
    Pane pane(directory.path(), "--dry-run");
    ASSERT_TRUE(pane.started()) << "tmux must run";
    EXPECT_EQ(pane.Status(5000), "status=255\n");
    // The trial's first line, the report between two line ends, and no
    // prompt after it.
    std::vector<std::string> screen = pane.Screen();
    ASSERT_GE(screen.size(), 4u);
    EXPECT_EQ(screen[0], "KESTRUM trial run: nothing is written.");
    EXPECT_EQ(screen[2].substr(0, 48), ReportPrefix(62).substr(2));
    EXPECT_EQ(screen[3], "");
}

// A signal that stops the run while it waits for a key (a hangup, or a kill
// from another terminal: the key wait turns the break keys off) leaves the
// terminal as the run found it, echoing and reading whole lines.
TEST(Terminal, AStopDuringTheKeyWaitPutsBackTheTerminal) {
    TemporaryDirectory directory;
    WriteFileBytes(directory.path() + "/KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n");
    Pane pane(directory.path(), "", "", "stty -a > stty.part && mv stty.part stty");
    ASSERT_TRUE(pane.started()) << "tmux must run";
    std::vector<std::string> screen = pane.ScreenShowing(4, "Hit any key to return to system", 10000);
    ASSERT_GE(screen.size(), 4u);
    ASSERT_EQ(screen[3], "Hit any key to return to system");
    std::string program = pane.ProgramId();
    ASSERT_NE(program, "") << "the program's process";
    ASSERT_TRUE(Shell("kill -TERM " + program));
    EXPECT_EQ(pane.Status(5000), "status=143\n");
    std::string modes;
    for (int waited = 0; waited < 5000 && (modes = ReadFileBytes(directory.path() + "/stty")) == "<missing>";
         waited += 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
}

}  // namespace
