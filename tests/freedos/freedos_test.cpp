// KESTRUM.COM under a real DOS kernel: FreeDOS booted in QEMU, with its own
// kernel and with the Enhanced DR-DOS kernel in its place. The table of
// cases as under DOSBox, and what only a kernel shows: the read-only
// attribute, a write-protected diskette, a drive with no medium, SHARE,
// DOS 2, the key that ends the wait after a report, Ctrl-C during a run, an
// error location that stays the same wherever DOS loads the program, the
// memory a run holds, and break checking left as the shell set it.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <tuple>

#include "tests/blackbox/host_run.h"
#include "tests/cases/case_files.h"
#include "tests/dos/device_cases.h"
#include "tests/dos/dos_batch.h"
#include "tests/dos/scrambler_probe.h"
#include "tests/fixtures/fixtures.h"
#include "tests/freedos/freedos_boot.h"

namespace {

const std::string kConfiguration = "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n";
const std::string kLog = "12-22-26 10:41:07 [MDM]  RING\r\n12-22-26 10:41:07 [MDM]  NMBR = 5555550142\r\n";
const std::string kBatch = "GO\r\nLINE 2\r\n";

// A case of its own: files laid out in C:\NAME, `before` run there first,
// then the program (or `program`), output and status to \RESULTS.
void AddKernelCase(FreeDosSession& session, std::string& batch, const std::string& name,
                   const std::vector<cases::CaseFile>& files, const std::string& before = "",
                   const std::string& program = "\\KESTRUM.COM", bool redirect = true) {
    LayOut(session.root() + "/" + name, files);
    Line(batch, "cd \\" + name);
    if (!before.empty()) Line(batch, before);
    Line(batch, program + (redirect ? " > \\RESULTS\\" + name + ".OUT" : ""));
    RecordStatus(batch, "\\RESULTS\\" + name + ".ST", Interpreter::FreeCom);
    Line(batch, "cd \\");
}

const std::vector<cases::CaseFile> kTwoLineConfiguration = {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\n"}};
const std::vector<cases::CaseFile> kSetup = {
    {"KESTRUM.CFG", kConfiguration}, {"FE.LOG", kLog}, {"BBSBATCH.BAT", kBatch}};
const std::string kSetReadOnly = "A:\\FREEDOS\\BIN\\ATTRIB.COM +R BBSBATCH.BAT >NUL";

// The kernels a boot of the FreeDOS 1.3 floppy runs: its own, or the
// Enhanced DR-DOS kernel in its place.
enum class Kernel { FreeDos, EnhancedDrDos };

// The files a boot under `kernel` reads.
std::string MissingFor(Kernel kernel) {
    return kernel == Kernel::FreeDos ? MissingFixtures({FreeDos13Floppy()})
                                     : MissingFixtures({FreeDos13Floppy(), EdrKernel()});
}

void PrintTo(Kernel kernel, std::ostream* out) {
    *out << (kernel == Kernel::FreeDos ? "the FreeDOS kernel" : "the Enhanced DR-DOS kernel");
}

FreeDosBoot FreeDos13(Kernel kernel = Kernel::FreeDos) {
    return FreeDos13Boot(kernel == Kernel::EnhancedDrDos ? EdrKernel() : "");
}

// What a boot runs: laid out in its session, with the batch file's body.
struct Prepared {
    FreeDosBoot boot;
    std::string batch;
};

// The session of a boot, booted the first time its results are asked for.
const FreeDosSession& Booted(std::unique_ptr<FreeDosSession>& session,
                             const std::function<Prepared(FreeDosSession&)>& prepare) {
    if (!session) {
        session = std::make_unique<FreeDosSession>();
        Prepared prepared = prepare(*session);
        session->Run(prepared.boot, prepared.batch);
    }
    return *session;
}

// Break checking as the shell set it just before a run, and as the shell
// finds it after: a run that stamps, and one that ends with a report (error
// 75, a read-only batch file), each with BREAK OFF and with BREAK ON.
struct BreakAround {
    const char* name;
    bool on;
    bool report;
};
constexpr BreakAround kBreakArounds[] = {
    {"KBRKOFF", false, false}, {"KBRKON", true, false}, {"KBRKOFFR", false, true}, {"KBRKONR", true, true}};

// FreeDOS 1.3: the table; then, under the scrambler, break checking around
// runs, the read-only attribute, a write-protected B: and the rest.
Prepared TableCases(FreeDosSession& session, Kernel kernel) {
    Prepared run{FreeDos13(kernel), ""};
    AddCases(run.batch, session.root(), DosCases(), Interpreter::FreeCom);
    // The kernel's own cases meet a DOS that leaves junk in the registers its
    // interface does not define (tests/dos/scramble_dos.S), as the table does
    // under DOSBox; the table above met the kernel as it is.
    Line(run.batch, "\\SCRAMBLE.COM");
    for (const BreakAround& c : kBreakArounds) {
        Line(run.batch, std::string("break ") + (c.on ? "ON" : "OFF"));
        AddKernelCase(session, run.batch, c.name, kSetup, c.report ? kSetReadOnly : "");
        Line(run.batch, std::string("break >\\RESULTS\\") + c.name + ".BRK");
    }
    // The cases after them meet break checking as the boot left it.
    Line(run.batch, "break OFF");
    AddKernelCase(session, run.batch, "KATTRIB", kSetup, kSetReadOnly);
    AddKernelCase(session, run.batch, "KWPROT",
                  {{"KESTRUM.CFG", "FE.LOG\r\nB:\\BBSBATCH.BAT\r\nBBS\r\n"}, {"FE.LOG", kLog}});
    // What DOS still holds for the write-protected disk: FLUSH.COM asks it
    // to write out its buffers and counts the critical errors that meet.
    Line(run.batch, "\\FLUSH.COM > \\RESULTS\\KWPROT.FL");
    AddKernelCase(session, run.batch, "KLOCATE", kTwoLineConfiguration);
    // The batch file held open by another program, with no SHARE loaded.
    AddKernelCase(session, run.batch, "KDENYW", kSetup, "", "\\HOLD.COM W BBSBATCH.BAT");
    AddKernelCase(session, run.batch, "KDENYA", kSetup, "", "\\HOLD.COM R BBSBATCH.BAT");
    // The memory a run holds, and a run that finds only 64 KB free.
    AddKernelCase(session, run.batch, "KMEMORY", kSetup, "", "\\MEMWATCH.COM");
    AddKernelCase(session, run.batch, "KNOMEM", kSetup, "", "\\MEMWATCH.COM 64");
    // A trial run opens the batch file to write as the run does: a read-only
    // one is error 75, and a writable one keeps its size, date and time. The
    // date is moved on first, so that an entry the close wrote would show it;
    // the run after the trial shows it does.
    AddKernelCase(session, run.batch, "KTRIALRO", kSetup, kSetReadOnly, "\\KESTRUM.COM /T");
    LayOut(session.root() + "/KTRIAL", kSetup);
    Line(run.batch, "cd \\KTRIAL");
    Line(run.batch, "date 01-01-2030");
    Line(run.batch, "dir BBSBATCH.BAT > \\RESULTS\\KTRIAL.D1");
    Line(run.batch, "\\KESTRUM.COM /T > \\RESULTS\\KTRIAL.OUT");
    RecordStatus(run.batch, "\\RESULTS\\KTRIAL.ST", Interpreter::FreeCom);
    Line(run.batch, "dir BBSBATCH.BAT > \\RESULTS\\KTRIAL.D2");
    Line(run.batch, "\\KESTRUM.COM");
    Line(run.batch, "dir BBSBATCH.BAT > \\RESULTS\\KTRIAL.D3");
    Line(run.batch, "cd \\");
    Line(run.batch, "\\SCRAMBLE.COM P >\\RESULTS\\PROBE.TXT");
    run.boot.floppyInserted = true;
    run.boot.floppyFiles = {{"BBSBATCH.BAT", kBatch}};
    run.boot.floppyReadOnly = true;
    return run;
}

// FreeDOS 1.3 again, the program loaded elsewhere (a larger environment), no
// medium in B:, and a report at the console that waits for a key.
Prepared ConsoleCases(FreeDosSession& session, Kernel kernel) {
    Prepared run{FreeDos13(kernel), ""};
    AddKernelCase(session, run.batch, "KNOMED",
                  {{"KESTRUM.CFG", "B:\\FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n"}, {"BBSBATCH.BAT", kBatch}});
    AddKernelCase(session, run.batch, "KLOCATE", kTwoLineConfiguration);
    AddKernelCase(session, run.batch, "KKEY", kTwoLineConfiguration, "", "\\KESTRUM.COM", false);
    run.boot.environment = "8192";
    run.boot.key = "ret";
    return run;
}

// The older kernel with its own SHARE, and the batch file held open by
// another program.
Prepared ShareCases(FreeDosSession& session) {
    Prepared run;
    run.boot.image = FreeDos10Floppy();
    run.boot.shell = "A:\\COMMAND.COM";
    run.boot.configuration = "FILES=40\r\nBUFFERS=40\r\nLASTDRIVE=Z\r\n";
    Line(run.batch, "A:\\FREEDOS\\BIN\\SHARE.COM >NUL");
    AddKernelCase(session, run.batch, "KDENYW", kSetup, "", "\\HOLD.COM W BBSBATCH.BAT");
    AddKernelCase(session, run.batch, "KDENYA", kSetup, "", "\\HOLD.COM R BBSBATCH.BAT");
    AddKernelCase(session, run.batch, "KPLAIN", kSetup);
    // The log, held open to write as a front end holds it, in each mode.
    for (const char* mode : {"C", "D", "N", "A"}) {
        AddKernelCase(session, run.batch, std::string("KLOG") + mode, kSetup, "",
                      std::string("\\HOLD.COM ") + mode + " FE.LOG");
    }
    return run;
}

// The kernel reporting DOS 2.11: no extended error (59h) to ask.
Prepared Dos2Cases(FreeDosSession& session) {
    Prepared run{FreeDos13(), ""};
    run.boot.configuration += "VERSION=2.11\r\n";
    AddKernelCase(session, run.batch, "KSTAMP", kSetup);
    AddKernelCase(session, run.batch, "KATTRIB", kSetup, kSetReadOnly);
    AddKernelCase(session, run.batch, "KMISS", {{"KESTRUM.CFG", kConfiguration}});
    Line(run.batch, "ver /r > \\RESULTS\\VER.TXT");
    return run;
}

// Ctrl-C pressed through the monitor while the program reads a log of 4 MB,
// which takes it several seconds under QEMU's emulation. HOLD.COM B turns
// break checking on for the run, tells when it begins, and after it takes
// the keys that are still coming, so that the shell meets none.
Prepared BreakCases(FreeDosSession& session, Kernel kernel) {
    Prepared run{FreeDos13(kernel), ""};
    std::string log;
    for (int i = 0; i < 70000; ++i) log += "12-22-26 10:41:07 [FE]   Front end waiting for call, node 1\r\n";
    AddKernelCase(session, run.batch, "KBREAK",
                  {{"KESTRUM.CFG", kConfiguration}, {"FE.LOG", log + kLog}, {"BBSBATCH.BAT", kBatch}}, "",
                  "\\HOLD.COM B");
    run.boot.key = "ctrl-c";
    run.boot.keysOnSignal = true;
    // Time for DOS to load the program and for it to put its own break
    // handling in place, which no program can do before its first steps.
    run.boot.keysAfterMs = 1000;
    run.boot.keyCount = 10;
    return run;
}

// Each boot once, for each kernel it runs under.
struct Boots {
    std::unique_ptr<FreeDosSession> table, console, brk;
};
Boots FreeDosBoots, EdrBoots;
std::unique_ptr<FreeDosSession> Share, Dos2;

Boots& BootsOf(Kernel kernel) {
    return kernel == Kernel::FreeDos ? FreeDosBoots : EdrBoots;
}
const FreeDosSession& TableBoot(Kernel kernel = Kernel::FreeDos) {
    return Booted(BootsOf(kernel).table, [kernel](FreeDosSession& session) { return TableCases(session, kernel); });
}
const FreeDosSession& ConsoleBoot(Kernel kernel = Kernel::FreeDos) {
    return Booted(BootsOf(kernel).console, [kernel](FreeDosSession& session) { return ConsoleCases(session, kernel); });
}
const FreeDosSession& BreakBoot(Kernel kernel = Kernel::FreeDos) {
    return Booted(BootsOf(kernel).brk, [kernel](FreeDosSession& session) { return BreakCases(session, kernel); });
}
const FreeDosSession& ShareBoot() {
    return Booted(Share, ShareCases);
}
const FreeDosSession& Dos2Boot() {
    return Booted(Dos2, Dos2Cases);
}

std::string StatusIn(const FreeDosSession& session, const std::string& name) {
    return Trimmed(session.FileOf("RESULTS\\" + name + ".ST"));
}

std::string OutputIn(const FreeDosSession& session, const std::string& name) {
    return session.FileOf("RESULTS\\" + name + ".OUT");
}

void ExpectEnd(const FreeDosSession& session, const std::string& name, int status, const std::string& output) {
    cases::ExpectEnd(name, status, output, StatusIn(session, name), OutputIn(session, name));
}

void ExpectCase(const FreeDosSession& session, const cases::RunCase& c) {
    ASSERT_BOOTED(session);
    cases::ExpectCaseEnd(c, StatusIn(session, c.name), OutputIn(session, c.name),
                         [&](const std::string& name) { return session.FileOf(c.name + "\\" + name); });
}

class FreeDosRun : public testing::TestWithParam<cases::RunCase> {
  protected:
    void SetUp() override { SKIP_IF_MISSING(MissingFor(Kernel::FreeDos)); }
};
class EdrDosRun : public testing::TestWithParam<cases::RunCase> {
  protected:
    void SetUp() override { SKIP_IF_MISSING(MissingFor(Kernel::EnhancedDrDos)); }
};

TEST_P(FreeDosRun, EndsAsTheCaseExpects) {
    ExpectCase(TableBoot(Kernel::FreeDos), GetParam());
}

TEST_P(EdrDosRun, EndsAsTheCaseExpects) {
    ExpectCase(TableBoot(Kernel::EnhancedDrDos), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeDosRun, testing::ValuesIn(DosCases()), cases::NameOfCase);
INSTANTIATE_TEST_SUITE_P(Cases, EdrDosRun, testing::ValuesIn(DosCases()), cases::NameOfCase);

// What only a kernel shows, under each of the two kernels.
class DosKernel : public testing::TestWithParam<Kernel> {
  protected:
    void SetUp() override { SKIP_IF_MISSING(MissingFor(GetParam())); }
};

TEST_P(DosKernel, AReadOnlyAttributeIsError75AndTheFileStaysAsItWas) {
    const FreeDosSession& session = TableBoot(GetParam());
    ASSERT_BOOTED(session);
    ExpectEnd(session, "KATTRIB", 255, Report(75));
    EXPECT_EQ(session.FileOf("KATTRIB\\BBSBATCH.BAT"), kBatch);
}

TEST_P(DosKernel, ATrialRunOpensToWriteAsTheRunDoesAndChangesNothing) {
    const FreeDosSession& session = TableBoot(GetParam());
    ASSERT_BOOTED(session);
    ExpectEnd(session, "KTRIALRO", 255,
              "KESTRUM trial run: nothing is written.\r\nLog:              \"FE.LOG\"\r\n"
              "Batch file:       \"BBSBATCH.BAT\"\r\nMarker:           \"BBS\"\r\n" +
                  Report(75));
    EXPECT_EQ(session.FileOf("KTRIALRO\\BBSBATCH.BAT"), kBatch);
    EXPECT_EQ(StatusIn(session, "KTRIAL"), "0");
    EXPECT_EQ(OutputIn(session, "KTRIAL").rfind("KESTRUM trial run", 0), 0u) << OutputIn(session, "KTRIAL");
    // DIR's line for the file: its size, date and time.
    auto entry = [&](const char* listing) {
        std::string text = session.FileOf(std::string("RESULTS\\") + listing);
        size_t at = text.find("BBSBATCH BAT");
        return at == std::string::npos ? "<no entry in " + Shown(text) + ">"
                                       : text.substr(at, text.find('\r', at) - at);
    };
    EXPECT_EQ(entry("KTRIAL.D2"), entry("KTRIAL.D1"));
    EXPECT_EQ(entry("KTRIAL.D1").find("-30 "), std::string::npos) << entry("KTRIAL.D1");
    EXPECT_NE(entry("KTRIAL.D3").find("-30 "), std::string::npos) << entry("KTRIAL.D3");
}

// The shell's BREAK command sets break checking before the run and shows it
// after: the run turns it off for itself and puts back what it found, at a
// normal end as at a report's.
TEST_P(DosKernel, BreakCheckingIsLeftAsTheRunFoundIt) {
    const FreeDosSession& session = TableBoot(GetParam());
    ASSERT_BOOTED(session);
    for (const BreakAround& c : kBreakArounds) {
        if (c.report) {
            ExpectEnd(session, c.name, 255, Report(75));
        } else {
            ExpectEnd(session, c.name, 0, "");
        }
        EXPECT_EQ(session.FileOf(std::string("RESULTS\\") + c.name + ".BRK"),
                  c.on ? "BREAK is on\r\n" : "BREAK is off\r\n")
            << c.name;
    }
}

// The scrambler was in place for the kernel's own cases.
TEST_P(DosKernel, TheKernelsOwnCasesMetTheScrambler) {
    const FreeDosSession& session = TableBoot(GetParam());
    ASSERT_BOOTED(session);
    std::string probe = session.FileOf("RESULTS\\PROBE.TXT");
    EXPECT_TRUE(ReadScramblerProbe(probe).Scrambled()) << Shown(probe);
}

TEST_P(DosKernel, AWriteProtectedDisketteIsError70AndNothingIsLeftPendingForIt) {
    const FreeDosSession& session = TableBoot(GetParam());
    ASSERT_BOOTED(session);
    ExpectEnd(session, "KWPROT", 255, Report(70));
    EXPECT_EQ(session.FloppyFileOf("BBSBATCH.BAT"), kBatch);
    // Held writes would free the file's clusters once the disk is writable.
    EXPECT_EQ(session.FileOf("RESULTS\\KWPROT.FL"), "0 critical errors\r\n");
}

TEST_P(DosKernel, ADriveWithNoMediumIsAMissingLogWithoutAPrompt) {
    const FreeDosSession& session = ConsoleBoot(GetParam());
    ASSERT_BOOTED(session);
    ExpectEnd(session, "KNOMED", 0, "\aTarvex log file not found!  Check your KESTRUM.CFG file!\r\n");
}

TEST_P(DosKernel, TheErrorLocationIsTheSameWhereverDosLoadsTheProgram) {
    const FreeDosSession& first = TableBoot(GetParam());
    const FreeDosSession& second = ConsoleBoot(GetParam());
    ASSERT_BOOTED(first);
    ASSERT_BOOTED(second);
    std::string report = OutputIn(first, "KLOCATE");
    EXPECT_EQ(report.compare(0, ReportPrefix(62).size(), ReportPrefix(62)), 0) << Shown(report);
    EXPECT_EQ(report.substr(ReportPrefix(62).size(), 5), "0000:");
    EXPECT_EQ(OutputIn(second, "KLOCATE"), report);
}

TEST_P(DosKernel, AKeyEndsTheWaitAfterAReportAtTheConsole) {
    const FreeDosSession& session = ConsoleBoot(GetParam());
    ASSERT_BOOTED(session);
    EXPECT_EQ(StatusIn(session, "KKEY"), "255");
}

// The keys the run never reads wait until its end puts break checking back
// on. The Enhanced DR-DOS kernel then meets them in the calls that end the
// run and writes ^C for each to standard output, calling the run's break
// handler, which lets it go on; FreeDOS's kernel does not look there.
TEST_P(DosKernel, CtrlCDuringARunChangesNothing) {
    const FreeDosSession& session = BreakBoot(GetParam());
    ASSERT_BOOTED(session);
    EXPECT_EQ(StatusIn(session, "KBREAK"), "0");
    EXPECT_EQ(session.FileOf("KBREAK\\BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    std::string output = OutputIn(session, "KBREAK");
    if (GetParam() == Kernel::FreeDos) {
        EXPECT_EQ(output, "") << Shown(output);
    } else {
        std::string echoes;
        while (echoes.size() < output.size()) echoes += "^C\r\n";
        EXPECT_EQ(output, echoes) << "nothing but the kernel's echoes";
    }
}

// Neither kernel shares files by itself: without SHARE, a batch file that
// another program holds open deny-write or deny-all is stamped.
TEST_P(DosKernel, WithoutShareAFileHeldByAnotherProgramIsStamped) {
    const FreeDosSession& session = TableBoot(GetParam());
    ASSERT_BOOTED(session);
    for (const char* name : {"KDENYW", "KDENYA"}) {
        ExpectEnd(session, name, 0, "");
        EXPECT_EQ(session.FileOf(std::string(name) + "\\BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n") << name;
    }
}

// What MEMWATCH.COM saw as the run ended, after the run's own output: the
// bytes of the run's memory block, the largest free block before the run and
// at its end.
struct MemorySeen {
    std::string runOutput;
    unsigned long held = 0, freeBefore = 0, freeAtEnd = 0;
};

MemorySeen MemoryIn(const FreeDosSession& session, const std::string& name) {
    MemorySeen seen;
    std::string output = OutputIn(session, name);
    // MEMWATCH.COM's line is the last; the run's own output stands before it.
    size_t lineEnd = output.size() > 2 ? output.rfind("\r\n", output.size() - 3) : std::string::npos;
    size_t figures = lineEnd == std::string::npos ? 0 : lineEnd + 2;
    seen.runOutput = output.substr(0, figures);
    std::istringstream(output.substr(figures)) >> seen.held >> seen.freeBefore >> seen.freeAtEnd;
    return seen;
}

// A run holds no more memory than KESTRUM.DOC states, which is under 96 KB:
// its code, its data, its stack and its text memory, taken from the free
// memory. With 64 KB free it says that it needs more, and touches no file.
TEST_P(DosKernel, ARunHoldsTheMemoryItsManualStates) {
    const FreeDosSession& session = TableBoot(GetParam());
    ASSERT_BOOTED(session);
    std::string manual = ReadFileBytes(KESTRUM_SOURCE_DIR "/platform/dos/dist/KESTRUM.DOC");
    std::smatch stated;
    ASSERT_TRUE(std::regex_search(manual, stated, std::regex("at most ([0-9]+) KB of memory while it runs")));
    unsigned long limit = std::stoul(stated[1]) * 1024;
    EXPECT_LT(limit, 96ul * 1024);

    MemorySeen run = MemoryIn(session, "KMEMORY");
    EXPECT_EQ(StatusIn(session, "KMEMORY"), "0");
    EXPECT_EQ(run.runOutput, "");
    EXPECT_EQ(session.FileOf("KMEMORY\\BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    EXPECT_LE(run.held, limit);
    EXPECT_GT(run.held, 36864ul) << "the text memory alone takes 36 KB";
    // The free memory shrank by the run's block and the copy of the
    // environment DOS made for it.
    EXPECT_GE(run.freeBefore - run.freeAtEnd, run.held);
    EXPECT_LE(run.freeBefore - run.freeAtEnd, run.held + 2048);

    MemorySeen starved = MemoryIn(session, "KNOMEM");
    EXPECT_LT(starved.freeBefore, run.held);
    EXPECT_EQ(StatusIn(session, "KNOMEM"), "255");
    EXPECT_EQ(starved.runOutput, "KESTRUM needs more free memory.\r\n");
    EXPECT_EQ(session.FileOf("KNOMEM\\BBSBATCH.BAT"), kBatch);
}

INSTANTIATE_TEST_SUITE_P(Kernels, DosKernel, testing::Values(Kernel::FreeDos, Kernel::EnhancedDrDos),
                         [](const testing::TestParamInfo<Kernel>& info) {
                             return info.param == Kernel::FreeDos ? "FreeDos" : "EnhancedDrDos";
                         });

TEST(FreeDosShare, ABatchFileHeldByAnotherProgram) {
    SKIP_IF_MISSING(MissingFixtures({FreeDos10Floppy()}));
    const FreeDosSession& session = ShareBoot();
    ASSERT_BOOTED(session);
    ExpectEnd(session, "KPLAIN", 0, "");
    EXPECT_EQ(session.FileOf("KPLAIN\\BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    ExpectEnd(session, "KDENYW", 255, Report(57));
    EXPECT_EQ(session.FileOf("KDENYW\\BBSBATCH.BAT"), kBatch);
    ExpectEnd(session, "KDENYA", 0, "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\r\n");
    EXPECT_EQ(session.FileOf("KDENYA\\BBSBATCH.BAT"), kBatch);
}

// A front end that keeps its log open to write while the BBS runs: the log
// is read whatever sharing mode it holds it in, where any opening can read
// it (FreeDOS's SHARE refuses a deny-none opening of a log held in
// compatibility mode, and lets one in compatibility mode in), and where none
// can (deny all) the run ends with the sharing report, never with the log's
// "not found". A mode the kernel lets no opening read ends so too.
TEST(FreeDosShare, ALogItsWriterHoldsIsReadOrTheRunEndsWith70) {
    SKIP_IF_MISSING(MissingFixtures({FreeDos10Floppy()}));
    const FreeDosSession& session = ShareBoot();
    ASSERT_BOOTED(session);
    const std::string kStamped = "GO BBS 555-555-0142\r\n";
    ExpectEnd(session, "KLOGC", 0, "");
    EXPECT_EQ(session.FileOf("KLOGC\\BBSBATCH.BAT"), kStamped);
    ExpectEnd(session, "KLOGA", 255, Report(70));
    EXPECT_EQ(session.FileOf("KLOGA\\BBSBATCH.BAT"), kBatch);
    for (const char* name : {"KLOGD", "KLOGN"}) {
        std::string status = StatusIn(session, name);
        std::string batch = session.FileOf(std::string(name) + "\\BBSBATCH.BAT");
        if (status == "0") {
            EXPECT_EQ(OutputIn(session, name), "") << name;
            EXPECT_EQ(batch, kStamped) << name;
        } else {
            ExpectEnd(session, name, 255, Report(70));
            EXPECT_EQ(batch, kBatch) << name;
        }
        std::cout << name << ": " << (status == "0" ? "read and stamped" : "no opening can read it: error 70") << "\n";
    }
}

TEST(FreeDosDos2, TheRunTakesTheDos2Paths) {
    SKIP_IF_MISSING(MissingFixtures({FreeDos13Floppy()}));
    const FreeDosSession& session = Dos2Boot();
    ASSERT_BOOTED(session);
    EXPECT_NE(session.FileOf("RESULTS\\VER.TXT").find("2.11"), std::string::npos) << session.FileOf("RESULTS\\VER.TXT");
    ExpectEnd(session, "KSTAMP", 0, "");
    EXPECT_EQ(session.FileOf("KSTAMP\\BBSBATCH.BAT"), "GO BBS 555-555-0142\r\n");
    ExpectEnd(session, "KATTRIB", 255, Report(75));
    EXPECT_EQ(session.FileOf("KATTRIB\\BBSBATCH.BAT"), kBatch);
    ExpectEnd(session, "KMISS", 0, "\aTarvex log file not found!  Check your KESTRUM.CFG file!\r\n");
}

}  // namespace

namespace {

// A full name of exactly 129 characters, the longest the program opens,
// whose directories do not exist: the Enhanced DR-DOS kernel answers "path
// not found" (76), as DOSBox does; FreeDOS's kernel, which takes names of
// 128 characters at most, "file not found" (53).
Prepared LongNameCases(FreeDosSession& session, Kernel kernel) {
    Prepared run{FreeDos13(kernel), ""};
    AddKernelCase(
        session, run.batch, "K129",
        {{"KESTRUM.CFG", cases::NameOfFullLength("K129\\LOGS\\FE.LOG", 3, 129) + "\r\nBBSBATCH.BAT\r\nBBS\r\n"},
         {"LOGS/FE.LOG", kLog},
         {"BBSBATCH.BAT", kBatch}});
    return run;
}

std::unique_ptr<FreeDosSession> FreeDosLongNames, EdrLongNames;

const FreeDosSession& LongNameBoot(Kernel kernel) {
    return Booted(kernel == Kernel::FreeDos ? FreeDosLongNames : EdrLongNames,
                  [kernel](FreeDosSession& session) { return LongNameCases(session, kernel); });
}

TEST_P(DosKernel, AFullNameOf129CharactersIsOpenedAndItsMissingDirectoryAnswered) {
    const FreeDosSession& session = LongNameBoot(GetParam());
    ASSERT_BOOTED(session);
    ExpectEnd(session, "K129", 255, Report(GetParam() == Kernel::FreeDos ? 53 : 76));
    EXPECT_EQ(session.FileOf("K129\\BBSBATCH.BAT"), kBatch);
}

// A DOS device named as the log or as the batch file (tests/dos/
// device_cases.h), each case in a boot of its own, ended after its limit.
const DeviceEnd& ExpectedUnder(Kernel kernel, const DeviceCase& c) {
    return kernel == Kernel::FreeDos ? c.freeDos : c.edrDos;
}

using DeviceBoots = std::map<std::string, std::unique_ptr<FreeDosSession>>;

const DeviceBoots& DeviceBootsUnder(Kernel kernel) {
    static std::map<Kernel, DeviceBoots> booted;
    DeviceBoots& boots = booted[kernel];
    if (boots.empty()) {
        std::vector<std::function<void()>> jobs;
        for (const DeviceCase& c : DeviceCases()) {
            FreeDosSession& session = *(boots[c.name] = std::make_unique<FreeDosSession>());
            FreeDosBoot boot = FreeDos13(kernel);
            boot.seconds = DeviceSeconds(ExpectedUnder(kernel, c), 120);
            if (c.keys) boot.key = "ret";
            std::string batch;
            AddDeviceCase(batch, session.root(), c, Interpreter::FreeCom);
            jobs.push_back([&session, boot, batch] { session.Run(boot, batch); });
        }
        RunFewAtOnce(jobs);
    }
    return boots;
}

class KernelDevice : public testing::TestWithParam<std::tuple<Kernel, DeviceCase>> {
  protected:
    void SetUp() override { SKIP_IF_MISSING(MissingFor(std::get<0>(GetParam()))); }
};

TEST_P(KernelDevice, EndsAsTheKernelGivesWithinItsLimit) {
    const auto& [kernel, c] = GetParam();
    const FreeDosSession& session = *DeviceBootsUnder(kernel).at(c.name);
    const DeviceEnd& expected = ExpectedUnder(kernel, c);
    SCOPED_TRACE(session.problem());
    if (session.slowHost()) GTEST_SKIP() << session.problem();
    if (expected.status != kStillReading) {
        ASSERT_TRUE(session.ran());
    }
    ExpectDeviceEnd(c, expected, [&](const std::string& dosName) { return session.FileOf(dosName); });
}

INSTANTIATE_TEST_SUITE_P(Devices, KernelDevice,
                         testing::Combine(testing::Values(Kernel::FreeDos, Kernel::EnhancedDrDos),
                                          testing::ValuesIn(DeviceCases())),
                         [](const testing::TestParamInfo<std::tuple<Kernel, DeviceCase>>& info) {
                             return std::string(std::get<0>(info.param) == Kernel::FreeDos ? "FreeDos_"
                                                                                           : "EnhancedDrDos_") +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
