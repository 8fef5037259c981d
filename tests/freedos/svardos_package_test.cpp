// The SvarDOS package as a SvarDOS user installs it: PKG, with the PKG.CFG
// SvarDOS ships, under SvarCOM and the Enhanced DR-DOS kernel in QEMU. One
// boot installs it, runs the installed program on a case of the table, and
// asks PKG which files are the package's and whether they are whole; another
// installs it and removes it again, which must leave nothing of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>

#include "tests/blackbox/host_run.h"
#include "tests/dos/dos_batch.h"
#include "tests/fixtures/fixtures.h"
#include "tests/freedos/freedos_boot.h"

namespace {

const std::string kPkg = "C:\\SVARDOS\\PKG.EXE";
// The table's case the installed program runs: the worked example.
const std::string kCase = "SCAN1";

std::string MissingMachine() {
    return MissingFixtures({FreeDos13Floppy(), EdrKernel(), SvarDosFile("SVARCOM.COM"), SvarDosFile("PKG.EXE"),
                            SvarDosFile("PKG.LNG"), SvarDosFile("PKG.CFG")});
}

// The package's members, unpacked on the host by an unpacker written apart
// from the one that made it: name ("PROGS/KESTRUM/KESTRUM.COM") and bytes.
std::vector<cases::CaseFile> PackageMembers() {
    std::vector<cases::CaseFile> members;
    TemporaryDirectory temporary;
    if (!Shell("cd " + Quoted(temporary.path()) + " && " + Quoted(KESTRUM_CMAKE) + " -E tar xf " +
               Quoted(KESTRUM_PACKAGE))) {
        return members;
    }
    std::istringstream names(CommandOutput("cd " + Quoted(temporary.path()) + " && find . -type f | sort"));
    for (std::string name; std::getline(names, name);) {
        members.push_back({name.substr(2), ReadFileBytes(temporary.path() + "/" + name.substr(2))});
    }
    return members;
}

// Where PKG.CFG puts a category's folders ("PROGS" -> "C:\"), with the
// backslash at its end.
std::string CategoryFolder(const std::string& category) {
    std::istringstream configuration(ReadFileBytes(SvarDosFile("PKG.CFG")));
    for (std::string line; std::getline(configuration, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string prefix = "DIR " + category + " ";
        if (line.compare(0, prefix.size(), prefix) == 0) {
            std::string folder = line.substr(prefix.size());
            return folder.back() == '\\' ? folder : folder + "\\";
        }
    }
    return "";
}

// The C: name of a package member once installed ("C:\KESTRUM\KESTRUM.COM"),
// or "" for a member the test does not know where PKG puts.
std::string InstalledName(const std::string& member) {
    std::string name = member;
    for (char& c : name) c = c == '/' ? '\\' : c;
    if (name.compare(0, 8, "APPINFO\\") == 0) return "C:\\SVARDOS\\" + name;
    if (name.compare(0, 6, "PROGS\\") == 0) return CategoryFolder("PROGS") + name.substr(6);
    return "";
}

// A boot with PKG in C:\SVARDOS (DOSDIR) and the package as C:\KESTRUM.SVP.
const FreeDosSession& Booted(std::unique_ptr<FreeDosSession>& session, bool remove) {
    if (!session) {
        session = std::make_unique<FreeDosSession>();
        FreeDosBoot machine = SvarDosBoot();
        std::vector<cases::CaseFile> files = {{"KESTRUM.SVP", ReadFileBytes(KESTRUM_PACKAGE)}};
        for (const char* name : {"PKG.EXE", "PKG.LNG", "PKG.CFG"}) {
            files.push_back({std::string("SVARDOS/") + name, ReadFileBytes(SvarDosFile(name))});
        }
        LayOut(session->root(), files);
        std::string batch;
        Line(batch, "set DOSDIR=C:\\SVARDOS");
        Line(batch, kPkg + " install KESTRUM.SVP >\\RESULTS\\INSTALL.OUT");
        RecordStatus(batch, "\\RESULTS\\INSTALL.ST", Interpreter::SvarCom);
        if (remove) {
            Line(batch, kPkg + " rm kestrum >\\RESULTS\\REMOVE.OUT");
            RecordStatus(batch, "\\RESULTS\\REMOVE.ST", Interpreter::SvarCom);
        } else {
            const cases::RunCase& c = DosCase(kCase);
            LayOut(session->root() + "/" + c.name, c.files);
            Line(batch, "cd \\" + c.name);
            Line(batch, InstalledName("PROGS/KESTRUM/KESTRUM.COM") + " >\\RESULTS\\" + c.name + ".OUT");
            RecordStatus(batch, "\\RESULTS\\" + c.name + ".ST", Interpreter::SvarCom);
            Line(batch, "cd \\");
            Line(batch, kPkg + " files kestrum >\\RESULTS\\FILES.OUT");
            Line(batch, kPkg + " check kestrum >\\RESULTS\\CHECK.OUT");
            Line(batch, kPkg + " check+ kestrum >\\RESULTS\\CHECKALL.OUT");
            Line(batch, kPkg + " list >\\RESULTS\\LIST.OUT");
        }
        session->Run(machine, batch);
    }
    return *session;
}

std::unique_ptr<FreeDosSession> Installed, Removed;

std::string ResultOf(const FreeDosSession& session, const std::string& name) {
    return session.FileOf("RESULTS\\" + name);
}

class SvarDosPackage : public testing::Test {
  protected:
    void SetUp() override {
        SKIP_IF_MISSING(MissingMachine());
        members_ = PackageMembers();
        ASSERT_FALSE(members_.empty()) << "cannot unpack " << KESTRUM_PACKAGE;
    }
    std::string MemberBytes(const std::string& name) const {
        for (const cases::CaseFile& member : members_) {
            if (member.name == name) return member.bytes;
        }
        ADD_FAILURE() << "the package holds no " << name;
        return "";
    }
    std::vector<cases::CaseFile> members_;
};

TEST_F(SvarDosPackage, PkgInstallsEveryFileWhereItsConfigurationSays) {
    const FreeDosSession& session = Booted(Installed, false);
    ASSERT_BOOTED(session);
    std::string output = ResultOf(session, "INSTALL.OUT");
    EXPECT_EQ(Trimmed(ResultOf(session, "INSTALL.ST")), "0") << output;
    EXPECT_NE(
        output.find("Package kestrum installed: 0 errors, " + std::to_string(members_.size()) + " files extracted."),
        std::string::npos)
        << output;
    for (const cases::CaseFile& member : members_) {
        std::string name = InstalledName(member.name);
        ASSERT_NE(name, "") << member.name << ": a folder the package must not use";
        std::string installed = session.FileOf(name.substr(3));
        if (member.name.compare(0, 8, "APPINFO/") == 0) {
            // PKG appends the list of the package's files to its LSM.
            EXPECT_EQ(installed.substr(0, member.bytes.size()), member.bytes) << name;
        } else {
            EXPECT_EQ(installed, member.bytes) << name;
        }
    }
    // What the LSM asks PKG to tell the user after installing.
    std::istringstream lsm(MemberBytes("APPINFO/KESTRUM.LSM"));
    for (std::string line; std::getline(lsm, line);) {
        if (line.compare(0, 6, "warn: ") != 0) continue;
        line.pop_back();  // the CR
        EXPECT_NE(output.find(line.substr(6)), std::string::npos) << line;
    }
}

TEST_F(SvarDosPackage, TheInstalledProgramRunsACaseOfTheTable) {
    const FreeDosSession& session = Booted(Installed, false);
    ASSERT_BOOTED(session);
    const cases::RunCase& c = DosCase(kCase);
    cases::ExpectCaseEnd(c, Trimmed(ResultOf(session, c.name + ".ST")), ResultOf(session, c.name + ".OUT"),
                         [&](const std::string& name) { return session.FileOf(c.name + "\\" + name); });
}

TEST_F(SvarDosPackage, PkgListsThePackagesFilesAndFindsThemWhole) {
    const FreeDosSession& session = Booted(Installed, false);
    ASSERT_BOOTED(session);
    // PKG lists the files it placed, the LSM (its own record) aside, in
    // lower case.
    std::string listed = ResultOf(session, "FILES.OUT");
    size_t programFiles = 0;
    for (const cases::CaseFile& member : members_) {
        if (member.name.compare(0, 8, "APPINFO/") == 0) continue;
        ++programFiles;
        std::string name = InstalledName(member.name);
        for (size_t i = 3; i < name.size(); ++i) name[i] = static_cast<char>(tolower(name[i]));
        EXPECT_NE(listed.find(name + "\r\n"), std::string::npos) << name << " in:\n" << listed;
    }
    EXPECT_EQ(static_cast<size_t>(std::count(listed.begin(), listed.end(), '\n')), programFiles) << listed;
    // A file whose CRC differs would end its line with BAD CRC; a whole
    // package ends with OK.
    for (const char* check : {"CHECK.OUT", "CHECKALL.OUT"}) {
        std::string output = ResultOf(session, check);
        EXPECT_NE(output.find("[kestrum] c:\\kestrum\\kestrum.com"), std::string::npos)
            << check << ": " << Shown(output);
        EXPECT_EQ(output.find("BAD"), std::string::npos) << check << ": " << Shown(output);
        EXPECT_EQ(output.substr(output.size() < 4 ? 0 : output.size() - 4), "OK\r\n") << check << ": " << Shown(output);
    }
}

// PKG list shows the LSM's description whole, after the package's name and
// version: PKG gives it what is left of an 80-column line, and cuts the rest.
TEST_F(SvarDosPackage, PkgListShowsTheWholeDescription) {
    const FreeDosSession& session = Booted(Installed, false);
    ASSERT_BOOTED(session);
    std::string lsm = MemberBytes("APPINFO/KESTRUM.LSM");
    size_t at = lsm.find("description: ");
    ASSERT_NE(at, std::string::npos) << lsm;
    std::string description = lsm.substr(at + 13, lsm.find('\r', at) - at - 13);
    std::string listed = ResultOf(session, "LIST.OUT");
    EXPECT_NE(listed.find(description + "\r\n"), std::string::npos) << Shown(listed);
}

TEST_F(SvarDosPackage, PkgRemovesItWhole) {
    const FreeDosSession& session = Booted(Removed, true);
    ASSERT_BOOTED(session);
    EXPECT_EQ(Trimmed(ResultOf(session, "INSTALL.ST")), "0") << ResultOf(session, "INSTALL.OUT");
    EXPECT_EQ(Trimmed(ResultOf(session, "REMOVE.ST")), "0") << ResultOf(session, "REMOVE.OUT");
    EXPECT_NE(ResultOf(session, "REMOVE.OUT").find("Package kestrum has been removed."), std::string::npos)
        << ResultOf(session, "REMOVE.OUT");
    // C: as the test laid it out, with only the folder PKG keeps its
    // records in (every package's) added.
    std::string before = CommandOutput("cd " + Quoted(session.root()) +
                                       " && { find . -mindepth 1 -type d -printf '%P/\\n'; find . -type f -printf "
                                       "'%P\\n'; echo SVARDOS/APPINFO/; } | grep -v '^RESULTS/.' | sort");
    std::string after = CommandOutput("printf '%s' " + Quoted(session.Listing()) + " | grep -v '^RESULTS/.'");
    EXPECT_EQ(after, before);
}

}  // namespace
