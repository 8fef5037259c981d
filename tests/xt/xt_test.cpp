// KESTRUM.COM on an Intel 8088: MAME's IBM PC/XT (ibm5160) with a free BIOS,
// booting the FreeDOS 1.3 floppy, once with its own kernel
// and once with the Enhanced DR-DOS kernel. The program's code needs a 386;
// its first steps, in 8086 code, must say so and end with errorlevel 255
// before anything else, whatever the command line asks for, and touch no
// file. One boot runs every case: at the console, where MAME's Lua script
// reads the text screen, and with standard output redirected to a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "tests/blackbox/host_run.h"
#include "tests/fixtures/fixtures.h"

namespace {

const std::string kMessage = "KESTRUM needs a 386 or later.";
// With no argument, and with each switch the program takes, in each spelling.
const std::vector<std::string> kCommandLines = {"",   "/?",     "/V", "/v",        "/T", "/t",
                                                "-h", "--help", "-V", "--version", "-n", "--dry-run"};
// The console's cases come in two screens of six, each case two rows: the
// message, and the next batch line's echo of the errorlevel.
constexpr size_t kCasesAScreen = 6;
const size_t kScreens = (kCommandLines.size() + kCasesAScreen - 1) / kCasesAScreen;
// Wall seconds for the XT to boot, and then to go from one sign to the next;
// MAME's own limit is the emulated time it runs for.
constexpr int kReadySeconds = 180;
constexpr int kQuietSeconds = 120;

const std::vector<cases::CaseFile> kSetup = {
    {"KESTRUM.CFG", "A:\\XT\\FE.LOG\r\nA:\\XT\\BBSBATCH.BAT\r\nBBS\r\n"},
    {"FE.LOG", "12-22-26 10:41:07 [MDM]  RING\r\n12-22-26 10:41:07 [MDM]  NMBR = 5555550142\r\n"},
    {"BBSBATCH.BAT", "GO\r\nLINE 2\r\n"},
};

std::string Mame() {
    for (const char* candidate : {"mame", "/usr/games/mame"}) {
        std::string found;
        if (Shell(std::string("command -v ") + candidate, &found, true)) return found.substr(0, found.find('\n'));
    }
    return "";
}

// MAME's ROM folder for the ibm5160: the five files it requires, the BIOS in
// the top half of the ROM at F8000h.
void MakeRoms(const std::string& folder) {
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/ibm5160").c_str(), 0755);
    std::string bios = ReadFileBytes(XtBios());
    WriteFileBytes(folder + "/ibm5160/62x0890.u18", std::string(32768 - bios.size(), '\xff') + bios);
    WriteFileBytes(folder + "/ibm5160/68x4370.u19", std::string(32768, '\xff'));
    WriteFileBytes(folder + "/ibm5160/5788005.u33", std::string(8192, '\0'));
    WriteFileBytes(folder + "/ibm5160/4584751.m1", std::string(1024, '\0'));
    WriteFileBytes(folder + "/ibm5160/wdbios.rom", std::string(8192, '\xff'));
}

std::string Batch(const std::vector<std::string>& lines) {
    std::string batch;
    for (const std::string& line : lines) batch += line + "\r\n";
    return batch;
}

// RUN.BAT: the mark that the machine is ready, the console's cases, a screen
// at a time, then the redirected ones. After a mark, a copy from the
// diskette gives the Lua script time to read the screen.
std::string RunBatch() {
    std::vector<std::string> lines = {"@echo off", "echo XTREADY", "copy \\KESTRUM.COM NUL >NUL", "cd \\XT"};
    for (size_t i = 0; i < kCommandLines.size(); ++i) {
        if (i % kCasesAScreen == 0) lines.push_back("cls");
        lines.push_back("\\KESTRUM.COM " + kCommandLines[i]);
        lines.push_back("echo ran %ERRORLEVEL%");
        if (i % kCasesAScreen == kCasesAScreen - 1 && i + 1 != kCommandLines.size()) {
            lines.push_back("echo XTSHOT" + std::to_string(i / kCasesAScreen + 1));
            lines.push_back("copy \\KESTRUM.COM NUL >NUL");
        }
    }
    // One file for every case's output, one for their errorlevels: fewer
    // files to make on the diskette, which is slow on an XT.
    for (const std::string& commandLine : kCommandLines) {
        lines.push_back("\\KESTRUM.COM " + commandLine + " >> \\RESULTS\\OUT.TXT");
        lines.push_back("echo %ERRORLEVEL%>> \\RESULTS\\ST.TXT");
    }
    lines.push_back("echo XTDONE");
    return Batch(lines);
}

class XtBoot {
  public:
    // `kernel`: a KERNEL.SYS in place of the floppy's own, or "".
    explicit XtBoot(const std::string& kernel) : temporary_(std::make_unique<TemporaryDirectory>()) {
        work_ = temporary_->path();
        std::string mame = Mame();
        if (mame.empty()) {
            problem_ = "no mame (scripts/install-test-tools installs it)";
            return;
        }
        MakeRoms(work_ + "/roms");
        // Buffers enough to hold the program, which each case loads again.
        std::string settings =
            "BUFFERS=60\r\nSHELL=A:\\FREEDOS\\BIN\\COMMAND.COM A:\\FREEDOS\\BIN /E:1024 /P=A:\\RUN.BAT\r\n";
        LayOut(work_ + "/A", {{"FDCONFIG.SYS", settings},
                              {"CONFIG.SYS", settings},
                              {"RUN.BAT", RunBatch()},
                              {"KESTRUM.COM", ReadFileBytes(KESTRUM_BUILD_DIR "/KESTRUM.COM")}});
        LayOut(work_ + "/A/XT", kSetup);
        mkdir((work_ + "/A/RESULTS").c_str(), 0755);
        std::string floppy = Quoted(work_ + "/floppy.img");
        std::string steps = "cd " + Quoted(work_) + " && cp " + Quoted(FreeDos13Floppy()) + " floppy.img" +
                            " && chmod u+w floppy.img && cd A && mcopy -o -s -i " + floppy + " * ::";
        if (!kernel.empty()) steps += " && mcopy -o -i " + floppy + " " + Quoted(kernel) + " ::KERNEL.SYS";
        std::string log;
        setenv("MTOOLS_SKIP_CHECK", "1", 1);
        // MAME ends itself through the Lua script, or after its emulated
        // time; it may crash on the way out, after writing the diskette
        // back, so only the files tell. The script's files are its signs:
        // the machine ready, then each screen read. A machine not ready in
        // time is started once more on a fresh diskette.
        std::string command = "cd " + Quoted(work_) + " && " + Quoted(mame) +
                              " ibm5160 -noreadconfig -rompath roms -isa3 fdc_at -isa3:fdc_at:fdc:0 35hd" +
                              " -flop1 floppy.img -video none -sound none -nothrottle -seconds_to_run 200" +
                              " -skip_gameinfo -autoboot_script " + Quoted(KESTRUM_SOURCE_DIR "/tests/xt/screen.lua") +
                              " </dev/null >mame.log 2>&1";
        std::string work = work_;
        auto progress = [work]() -> uint64_t {
            if (access((work + "/READY.TXT").c_str(), F_OK) != 0) return 0;
            uint64_t signs = 1;
            for (size_t shot = 1; shot <= kScreens; ++shot) {
                if (access((work + "/SHOT" + std::to_string(shot) + ".TXT").c_str(), F_OK) == 0) ++signs;
            }
            return signs;
        };
        auto prepare = [&] {
            unlink((work_ + "/READY.TXT").c_str());
            if (Shell(steps, &log)) return true;
            problem_ = "the diskette could not be made: " + log;
            return false;
        };
        MachineEnd end = WatchMachine(command, progress, kReadySeconds, kQuietSeconds, prepare);
        if (end == MachineEnd::NotPrepared) return;
        if (end == MachineEnd::NeverReady) {
            slowHost_ = true;
            problem_ = NeverReadyProblem("the XT", kReadySeconds);
            return;
        }
        if (ReadFileBytes(work_ + "/SHOT" + std::to_string(kScreens) + ".TXT") == "<missing>") {
            problem_ = "the boot did not reach its end: " + ReadFileBytes(work_ + "/mame.log");
            return;
        }
        ran_ = true;
    }
    bool ran() const { return ran_; }
    bool slowHost() const { return slowHost_; }
    const std::string& problem() const { return problem_; }
    // The rows of the console's screen number `shot`, from 1, without the
    // blanks at their ends.
    std::vector<std::string> Screen(int shot) const {
        std::vector<std::string> rows;
        std::string text = ReadFileBytes(work_ + "/SHOT" + std::to_string(shot) + ".TXT");
        for (size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
            std::string row = text.substr(from, end - from);
            row.erase(row.find_last_not_of(std::string(" \0", 2)) + 1);
            rows.push_back(row);
        }
        return rows;
    }
    // A file of the diskette after the boot, by its DOS name, or "<missing>".
    std::string FileOf(const std::string& dosName) const {
        std::string path = "::/" + dosName;
        for (char& c : path) c = c == '\\' ? '/' : c;
        std::string bytes;
        if (!Shell("mtype -i " + Quoted(work_ + "/floppy.img") + " " + Quoted(path), &bytes, true)) return "<missing>";
        return bytes;
    }
    // The names in a directory of the diskette, sorted.
    std::string Listing(const std::string& dosDirectory) const {
        return CommandOutput("mdir -b -i " + Quoted(work_ + "/floppy.img") + " " + Quoted("::/" + dosDirectory) +
                             " | sort");
    }

  private:
    std::unique_ptr<TemporaryDirectory> temporary_;
    std::string work_;
    bool ran_ = false;
    bool slowHost_ = false;
    std::string problem_;
};

void ExpectRefused(const XtBoot& boot) {
    if (boot.slowHost()) GTEST_SKIP() << boot.problem();
    ASSERT_TRUE(boot.ran()) << boot.problem();
    for (size_t i = 0; i < kCommandLines.size(); ++i) {
        std::string shown = "KESTRUM " + kCommandLines[i];
        // On the console: the message, then the batch file goes on.
        std::vector<std::string> screen = boot.Screen(static_cast<int>(i / kCasesAScreen) + 1);
        size_t row = 2 * (i % kCasesAScreen);
        ASSERT_GT(screen.size(), row + 1) << shown;
        EXPECT_EQ(screen[row], kMessage) << shown;
        EXPECT_EQ(screen[row + 1], "ran 255") << shown;
    }
    // Redirected: the message in the file, case after case.
    std::string messages, statuses;
    for (size_t i = 0; i < kCommandLines.size(); ++i) {
        messages += kMessage + "\r\n";
        statuses += "255\r\n";
    }
    EXPECT_EQ(boot.FileOf("RESULTS\\OUT.TXT"), messages);
    EXPECT_EQ(boot.FileOf("RESULTS\\ST.TXT"), statuses);
    for (const cases::CaseFile& file : kSetup) EXPECT_EQ(boot.FileOf("XT\\" + file.name), file.bytes) << file.name;
    EXPECT_EQ(boot.Listing("XT"), "::/XT/BBSBATCH.BAT\n::/XT/FE.LOG\n::/XT/KESTRUM.CFG\n") << "no file was made";
}

TEST(Xt8088, TheFreeDosKernelSeesEveryRunRefusedAtOnce) {
    SKIP_IF_MISSING(MissingFixtures({XtBios(), FreeDos13Floppy()}));
    ExpectRefused(XtBoot(""));
}

TEST(Xt8088, TheEnhancedDrDosKernelSeesEveryRunRefusedAtOnce) {
    SKIP_IF_MISSING(MissingFixtures({XtBios(), FreeDos13Floppy(), EdrKernel()}));
    ExpectRefused(XtBoot(EdrKernel()));
}

}  // namespace
