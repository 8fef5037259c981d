// The stamped batch file run by a real shell: the number arrives as the last
// parameter of the first command, and no other command runs, whatever line
// ends the batch file's first line had. And each switch leaves the directory
// as it was: the same files, the same bytes, the same times.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "tests/blackbox/host_run.h"
#include "tests/case_name.h"

namespace {

using case_names::operator<<;

const std::string kCall = "12-22-26 10:41:07 [MDM]  RING\r\n12-22-26 10:41:07 [MDM]  NMBR = HACK\r\n";

struct FirstLine {
    const char* what;
    std::string end;      // what ends the first line; none: it is the file's only line
    std::string written;  // the line end written back
    std::string last;     // what the first command receives last
};

class ShellRun : public testing::TestWithParam<FirstLine> {};

// The first command records its last parameter; HACK, on the path, would
// record that it ran.
TEST_P(ShellRun, GivesTheNumberToTheFirstCommandAlone) {
    TemporaryDirectory temporary;
    const std::string& directory = temporary.path();
    LayOut(directory, {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n"},
                       {"FE.LOG", kCall},
                       {"BBSBATCH.BAT",
                        "./lastarg /N2" +
                            (GetParam().end.empty() ? "" : GetParam().end + "echo second > SECOND" + GetParam().end)},
                       {"lastarg", "for last; do :; done; printf %s \"$last\" > LAST\n"},
                       {"bin/HACK", "#!/bin/sh\ntouch HACKED\n"}});
    chmod((directory + "/lastarg").c_str(), 0755);
    chmod((directory + "/bin/HACK").c_str(), 0755);

    ASSERT_EQ(RunIn(KESTRUM_BINARY, directory).status, 0);
    ASSERT_EQ(ReadFileBytes(directory + "/BBSBATCH.BAT"), "./lastarg /N2 BBS HACK" + GetParam().written);
    EXPECT_TRUE(Shell("cd " + Quoted(directory) + " && PATH=" + Quoted(directory + "/bin") + ":$PATH sh BBSBATCH.BAT",
                      nullptr, true));

    EXPECT_EQ(ReadFileBytes(directory + "/LAST"), GetParam().last);
    EXPECT_EQ(ReadFileBytes(directory + "/HACKED"), "<missing>");
    EXPECT_EQ(ReadFileBytes(directory + "/SECOND"), "<missing>");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, ShellRun,
                         // A first line ended by LF keeps it, and so gets an only line without an
                         // end; one ended by CR gets CR LF, whose CR is part of the last word for
                         // a POSIX shell.
                         testing::Values(FirstLine{"LfAlone", "\n", "\n", "HACK"}, FirstLine{"NoEnd", "", "\n", "HACK"},
                                         FirstLine{"LfCr", "\n\r", "\n", "HACK"},
                                         FirstLine{"CrAlone", "\r", "\r\n", "HACK\r"},
                                         FirstLine{"CrLf", "\r\n", "\r\n", "HACK\r"},
                                         FirstLine{"NulThenLf", std::string("\0\n", 2), "\n", "HACK"}),
                         [](const testing::TestParamInfo<FirstLine>& info) { return info.param.what; });

// Every file under `directory`, with its bytes and its modification time.
std::map<std::string, std::string> Snapshot(const std::string& directory) {
    std::map<std::string, std::string> files;
    DIR* listing = opendir(directory.c_str());
    while (dirent* entry = listing != nullptr ? readdir(listing) : nullptr) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        stat((directory + "/" + name).c_str(), &status);
        files[name] = std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + " " +
                      ReadFileBytes(directory + "/" + name);
    }
    if (listing != nullptr) closedir(listing);
    return files;
}

// The Unix example as its comment says to try it, with the program on the
// path: the door gets the caller's number, and with the log missing it runs
// as for a caller without one, never with the node's number for one.
TEST(UnixExample, RunsTheDoorWithTheNumberOrAsForACallerWithoutOne) {
    for (bool logMissing : {false, true}) {
        TemporaryDirectory temporary;
        std::string node = temporary.path() + "/node1";
        ASSERT_TRUE(Shell("cp -r " + Quoted(KESTRUM_SOURCE_DIR "/examples/unix") + " " + Quoted(node)));
        if (logMissing) {
            ASSERT_EQ(unlink((node + "/FE.LOG").c_str()), 0);
        }
        std::string binary = KESTRUM_BINARY;
        std::string door = CommandOutput("PATH=" + Quoted(binary.substr(0, binary.rfind('/'))) + ":$PATH sh " +
                                         Quoted(node + "/node.sh") + " </dev/null 2>/dev/null");
        EXPECT_EQ(door, logMissing ? "The door runs for an unknown number.\n" : "The door runs for 555-555-0142.\n");
    }
}

// A trial run reads the empty batch file, as a run would, and fails with 62;
// it opens the batch file to write, and leaves its time as it was. A refused
// word touches nothing either.
TEST(HostSwitches, LeaveEveryFileAndItsTimeAsTheyWere) {
    struct SwitchWord {
        const char* word;
        bool trial;
        int status = 0;
    };
    struct SwitchWords {
        std::vector<std::string> words;
        bool trial;
        int status = 0;
    };
    const SwitchWords kWords[] = {{{"/?"}, false},        {{"?"}, false},        {{"-h"}, false},
                                  {{"--help"}, false},    {{"/V"}, false},       {{"-V"}, false},
                                  {{"--version"}, false}, {{"/T"}, true},        {{"-n"}, true},
                                  {{"--dry-run"}, true},  {{"-e", "-n"}, true},  {{"/E", "/?"}, false},
                                  {{"-x"}, false, 255},   {{"/T/V"}, false, 255}};
    for (const SwitchWords& c : kWords) {
        for (const std::string& batch : {std::string("GO\r\n"), std::string()}) {
            TemporaryDirectory temporary;
            LayOut(temporary.path(),
                   {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n"}, {"FE.LOG", kCall}, {"BBSBATCH.BAT", batch}});
            std::map<std::string, std::string> before = Snapshot(temporary.path());
            RunResult result = RunIn(KESTRUM_BINARY, temporary.path(), Output::File, 60, c.words);
            std::string shown = c.words.back() + ", batch file of " + std::to_string(batch.size()) + " bytes";
            EXPECT_EQ(Snapshot(temporary.path()), before) << shown;
            EXPECT_EQ(result.status, batch.empty() && c.trial ? 255 : c.status) << shown;
        }
    }
}

}  // namespace
