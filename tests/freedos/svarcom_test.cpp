// KESTRUM.COM under SvarCOM, SvarDOS's command interpreter, with the
// Enhanced DR-DOS kernel (the pair a SvarDOS machine runs), booted from the
// FreeDOS 1.3 floppy in QEMU: the table's cases that the shell decides (the
// stamped file run with CALL, every form of first line), those ending with
// 255, which the errorlevel chain must tell from 0, and KESTRUM.DOC's node
// batch file as the manual prints it, with the KESTRUM.CFG it prints beside
// it.
#include <gtest/gtest.h>

#include <memory>

#include "tests/blackbox/host_run.h"
#include "tests/cases/case_files.h"
#include "tests/dos/dos_batch.h"
#include "tests/fixtures/fixtures.h"
#include "tests/freedos/freedos_boot.h"

namespace {

// The table's cases this bed runs.
std::vector<cases::RunCase> ShellCases() {
    std::vector<cases::RunCase> chosen;
    for (const cases::RunCase& c : DosCases()) {
        if (!c.thenRun.empty() || c.name.rfind("LINE", 0) == 0 || c.status != 0) chosen.push_back(c);
    }
    return chosen;
}

std::string FileOfCase(const std::vector<cases::CaseFile>& files, const std::string& name) {
    for (const cases::CaseFile& file : files) {
        if (file.name == name) return file.bytes;
    }
    ADD_FAILURE() << "no file " << name << " in the case";
    return "";
}

// The lines of the first block indented by four spaces after the words
// `words` in KESTRUM.DOC, without the indentation (blank lines inside the
// block kept); none when the manual no longer holds the words.
std::vector<std::string> ManualBlockAfter(const std::string& words) {
    std::string manual = ReadFileBytes(KESTRUM_SOURCE_DIR "/platform/dos/dist/KESTRUM.DOC");
    std::vector<std::string> block;
    size_t at = manual.find(words);
    if (at == std::string::npos) return block;
    for (size_t from = manual.find('\n', at), end; from != std::string::npos; from = end) {
        end = manual.find('\n', from + 1);
        std::string line = manual.substr(from + 1, end == std::string::npos ? std::string::npos : end - from - 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 4, "    ") == 0) {
            block.push_back(line.substr(4));
        } else if (line.empty() && !block.empty()) {
            block.push_back("");
        } else if (!block.empty()) {
            break;
        }
    }
    while (!block.empty() && block.back().empty()) block.pop_back();
    return block;
}

std::string BatchOf(const std::vector<std::string>& lines) {
    std::string batch;
    for (const std::string& line : lines) Line(batch, line);
    return batch;
}

// A full name on drive C: as a path below the session's root, "" for another.
std::string OnDriveC(const std::string& dosName) {
    if (dosName.compare(0, 3, "C:\\") != 0 && dosName.compare(0, 3, "c:\\") != 0) return "";
    std::string path = dosName.substr(3);
    for (char& c : path) c = c == '\\' ? '/' : c;
    return path;
}

// What the batch file's lines echo after the label `label` and before the
// next label, "" when nothing.
std::string EchoedAfter(const std::vector<std::string>& lines, const std::string& label) {
    bool inside = false;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == ':') {
            if (inside) break;
            inside = line == label;
        } else if (inside && line.compare(0, 5, "ECHO ") == 0) {
            return line.substr(5);
        }
    }
    return "";
}

// The node of KESTRUM.DOC: its batch file as C:\NODE.BAT, and the files its
// KESTRUM.CFG names (on C:), with those of the table's CALL case: its log,
// and its door batch file, whose command writes down the last parameter it
// receives (LAST.TXT in the current directory). KESTRUM.COM and KESTRUM.CFG
// stand beside the door batch file, as the manual's installing says.
struct Node {
    std::string problem;  // why the manual's node cannot be laid out, or ""
    std::string door;     // the door batch file's name on C:, without "C:\"
    std::string doorDirectory;
    std::string noNumber;  // what the node echoes when no number is stamped
};

Node LayOutNode(FreeDosSession& session, std::string& batch) {
    Node node;
    std::vector<std::string> lines = ManualBlockAfter("A node's batch file might look like this");
    std::vector<std::string> configuration = ManualBlockAfter("with KESTRUM.CFG holding");
    if (lines.empty() || configuration.size() < 3) {
        node.problem = "KESTRUM.DOC shows no node batch file and KESTRUM.CFG where the test looks";
        return node;
    }
    std::string log = OnDriveC(configuration[0]);
    std::string door = OnDriveC(configuration[1]);
    if (log.empty() || door.empty()) {
        node.problem =
            "KESTRUM.DOC's KESTRUM.CFG names files off drive C:: " + configuration[0] + ", " + configuration[1];
        return node;
    }
    node.door = configuration[1].substr(3);
    node.doorDirectory = node.door.substr(0, node.door.rfind('\\') + 1);
    node.noNumber = EchoedAfter(lines, ":NONUMBER");
    std::string logName = configuration[0].substr(3);
    std::string logBase = logName.substr(logName.rfind('\\') + 1);
    std::string directory = door.substr(0, door.rfind('/') + 1);
    const cases::RunCase& call = DosCase("CALL");
    LayOut(session.root(), {{log, FileOfCase(call.files, "FE.LOG")},
                            {door, FileOfCase(call.files, "BBSBATCH.BAT")},
                            {directory + "LASTARG.BAT", FileOfCase(call.files, "LASTARG.BAT")},
                            {directory + "KESTRUM.CFG", BatchOf(configuration)},
                            {directory + "KESTRUM.COM", ReadFileBytes(KESTRUM_BUILD_DIR "/KESTRUM.COM")},
                            {"NODE.BAT", BatchOf(lines)}});
    // Three calls, each through a shell of its own, as a BBS starts it:
    // under SvarCOM a batch file started without CALL from a CALLed one
    // ends every batch file in progress. The first starts from drive A:, so
    // that the node finds KESTRUM and the door only on the drive it sets:
    // the door runs with the number. The second finds no log: the door must
    // not run (it would get the first caller's number), and its batch file
    // stays as the first call left it. The third finds the door batch file
    // read-only, so that the program fails (75): the door must not run.
    // The door's LAST.TXT is renamed after each of the first two.
    Line(batch, "A:");
    Line(batch, "%COMSPEC% /C C:\\NODE.BAT >C:\\RESULTS\\NODE1.OUT");
    Line(batch, "c:");
    Line(batch, "ren \\" + node.doorDirectory + "LAST.TXT LAST1.TXT");
    Line(batch, "ren \\" + logName + " NOLOG.TXT");
    Line(batch, "%COMSPEC% /C \\NODE.BAT >\\RESULTS\\NODE2.OUT");
    Line(batch, "ren \\" + node.doorDirectory + "LAST.TXT LAST2.TXT");
    Line(batch, "copy \\" + node.door + " \\RESULTS\\DOOR2.BAT >NUL");
    Line(batch, "ren \\" + logName.substr(0, logName.size() - logBase.size()) + "NOLOG.TXT " + logBase);
    Line(batch, "A:\\FREEDOS\\BIN\\ATTRIB.COM +R \\" + node.door + " >NUL");
    Line(batch, "%COMSPEC% /C \\NODE.BAT >\\RESULTS\\NODE3.OUT");
    Line(batch, "c:");
    Line(batch, "cd \\");
    return node;
}

struct SvarComBoot {
    std::unique_ptr<FreeDosSession> session;
    Node node;
};

const SvarComBoot& Booted() {
    static SvarComBoot boot;
    if (!boot.session) {
        boot.session = std::make_unique<FreeDosSession>();
        FreeDosBoot machine = SvarDosBoot();
        std::string batch;
        AddCases(batch, boot.session->root(), ShellCases(), Interpreter::SvarCom);
        boot.node = LayOutNode(*boot.session, batch);
        boot.session->Run(machine, batch);
    }
    return boot;
}

std::string MissingMachine() {
    return MissingFixtures({FreeDos13Floppy(), EdrKernel(), SvarDosFile("SVARCOM.COM")});
}

class SvarComRun : public testing::TestWithParam<cases::RunCase> {
  protected:
    void SetUp() override { SKIP_IF_MISSING(MissingMachine()); }
};

TEST_P(SvarComRun, EndsAsTheCaseExpects) {
    const cases::RunCase& c = GetParam();
    const FreeDosSession& session = *Booted().session;
    ASSERT_BOOTED(session);
    cases::ExpectCaseEnd(c, Trimmed(session.FileOf("RESULTS\\" + c.name + ".ST")),
                         session.FileOf("RESULTS\\" + c.name + ".OUT"),
                         [&](const std::string& name) { return session.FileOf(c.name + "\\" + name); });
}

INSTANTIATE_TEST_SUITE_P(Cases, SvarComRun, testing::ValuesIn(ShellCases()), cases::NameOfCase);

// The manual's node batch file, run as the BBS would run it: started from
// another drive, the door receives the caller's number as its last
// parameter; when no number is stamped (the log missing) or the program
// fails, the batch file does not start the door, and says why.
TEST(SvarComNode, TheManualsBatchFileStartsTheDoorWithTheNumberOnlyWhenTheStampWorked) {
    SKIP_IF_MISSING(MissingMachine());
    const SvarComBoot& boot = Booted();
    ASSERT_TRUE(boot.node.problem.empty()) << boot.node.problem;
    const FreeDosSession& session = *boot.session;
    ASSERT_BOOTED(session);
    const cases::RunCase& call = DosCase("CALL");
    const std::string stamped = FileOfCase(call.after, "BBSBATCH.BAT");
    std::string first = Shown(session.FileOf("RESULTS\\NODE1.OUT"));
    std::string second = session.FileOf("RESULTS\\NODE2.OUT");
    std::string third = Shown(session.FileOf("RESULTS\\NODE3.OUT"));

    EXPECT_EQ(session.FileOf(boot.node.doorDirectory + "LAST1.TXT"), FileOfCase(call.after, "LAST.TXT"))
        << "the door, first call, started from A:; the node's output: " << first;

    EXPECT_NE(second.find(cases::kLogMessage), std::string::npos) << "log missing: " << Shown(second);
    ASSERT_FALSE(boot.node.noNumber.empty()) << "KESTRUM.DOC's node batch file echoes nothing after :NONUMBER";
    EXPECT_NE(second.find(boot.node.noNumber + "\r\n"), std::string::npos) << "log missing: " << Shown(second);
    EXPECT_EQ(session.FileOf(boot.node.doorDirectory + "LAST2.TXT"), "<missing>")
        << "the door ran with the log missing; the node's output: " << Shown(second);
    EXPECT_EQ(session.FileOf("RESULTS\\DOOR2.BAT"), stamped) << "the door batch file, the log missing";

    EXPECT_EQ(session.FileOf(boot.node.doorDirectory + "LAST.TXT"), "<missing>")
        << "the door ran after a failed stamp; the node's output: " << third;
    EXPECT_NE(third.find(Shown(ReportPrefix(75))), std::string::npos) << third;
    EXPECT_EQ(session.FileOf(boot.node.door), stamped) << "stamped once";
}

}  // namespace
