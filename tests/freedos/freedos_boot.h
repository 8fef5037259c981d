// One boot of FreeDOS under QEMU (TCG, a 486, no display): a fresh FAT16 hard
// disk C: made with mtools from a host folder, a batch file that the shell
// runs instead of AUTOEXEC, and an end by itself through QEMU's
// isa-debug-exit port. The batch file signs on QEMU's debug port (SIGN.COM)
// when the machine is ready and as its cases begin; a machine that is not
// ready in time is booted once more, and one that then makes no progress for
// its limit is ended. What the batch file left is read back from the disk
// image afterwards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/cases/run_cases.h"

class TemporaryDirectory;

struct FreeDosBoot {
    std::string image;   // the path of a boot floppy
    std::string kernel;  // the path of a kernel in place of its KERNEL.SYS, or ""
    std::string shell;   // COMMAND.COM on the floppy, from A:\ on
    // The path of a command interpreter put in as A:\COMMAND.COM in place of
    // `shell`, or "". It is started with /P alone (SvarCOM takes neither
    // /P=file nor /F), and runs A:\AUTOEXEC.BAT, which runs C:\RUN.BAT.
    std::string ownShell;
    std::string configuration;         // FDCONFIG.SYS lines before SHELL=
    std::string environment = "2048";  // bytes of the shell's environment
    bool floppyInserted = false;       // B: without one is a drive with no medium
    std::vector<cases::CaseFile> floppyFiles;
    bool floppyReadOnly = false;  // as a write-protected diskette
    // A key pressed through QEMU's monitor ("ret", "ctrl-c") every 300 ms:
    // `keyCount` times, or until the end; from the start, or when
    // `keysOnSignal`, `keysAfterMs` after the boot writes "S" to QEMU's debug
    // port.
    std::string key;
    bool keysOnSignal = false;
    int keysAfterMs = 0;
    int keyCount = -1;
    // The limit after the machine's latest sign (its start, or a case's):
    // QEMU is ended once it has gone that long without a sign or an end.
    int seconds = 300;
};

// How long a machine may take to become ready, on a loaded host too.
constexpr int kReadySeconds = 180;

// The FreeDOS 1.3 floppy with FreeCOM and the settings every boot of it uses;
// `kernel` the path of a kernel in place of the floppy's own, or "".
FreeDosBoot FreeDos13Boot(const std::string& kernel = "");
// The pair a SvarDOS machine runs, on the same floppy: the Enhanced DR-DOS
// kernel with SvarCOM.
FreeDosBoot SvarDosBoot();

class FreeDosSession {
  public:
    // `root` is laid out as C: (with RUN.BAT) before `Run`; it starts with
    // KESTRUM.COM and the programs the boots run beside it at its root.
    FreeDosSession();
    ~FreeDosSession();
    const std::string& root() const { return root_; }
    const std::string& work() const { return work_; }
    // Boots with `batch` as C:\RUN.BAT's body, run from C:\.
    void Run(const FreeDosBoot& boot, const std::string& batch);
    bool ran() const { return ran_; }
    // The machine never became ready, twice: the host, not the program.
    bool slowHost() const { return slowHost_; }
    const std::string& problem() const { return problem_; }
    // A file of C: after the boot, by its DOS name ("CASE\\NAME.TXT"), or "<missing>".
    std::string FileOf(const std::string& dosName) const;
    // The names of every file and directory of C: after the boot, one a
    // line, sorted ("SVARDOS/APPINFO/", "SVARDOS/PKG.EXE").
    std::string Listing() const;
    // A file of the floppy in B: after the boot.
    std::string FloppyFileOf(const std::string& dosName) const;

  private:
    std::unique_ptr<TemporaryDirectory> temporary_;
    std::string work_;
    std::string root_;
    bool ran_ = false;
    bool slowHost_ = false;
    std::string problem_;
};

// A test of a boot that could not be made ready is skipped, saying so; one
// whose boot went wrong otherwise fails.
#define ASSERT_BOOTED(session)                                         \
    do {                                                               \
        if ((session).slowHost()) GTEST_SKIP() << (session).problem(); \
        ASSERT_TRUE((session).ran()) << (session).problem();           \
    } while (false)
