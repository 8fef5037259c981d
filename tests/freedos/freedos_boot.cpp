#include "tests/freedos/freedos_boot.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/blackbox/host_run.h"
#include "tests/fixtures/fixtures.h"

namespace {

// The partition of C: starts at sector 63, as DOS expects.
const std::string kPartition = "@@32256";

// mtools names files with "/" between the components.
std::string ImagePath(const std::string& dosName) {
    std::string path = "::/" + dosName;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

// The monitor's socket connected, once QEMU has made it: -1 when it is done
// before that.
int ConnectMonitor(const std::string& socketPath, const std::atomic<bool>& done) {
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int candidate = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        snprintf(address.sun_path, sizeof(address.sun_path), "%s", socketPath.c_str());
        if (connect(candidate, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return candidate;
        close(candidate);
    }
    return -1;
}

// Presses the boot's key through QEMU's monitor until QEMU ends, or as often
// as the boot says; a QEMU started again (a boot that was not ready) gets its
// keys anew.
void PressKeys(const std::string& socketPath, const FreeDosBoot& boot, const std::atomic<bool>& done) {
    std::string signal = socketPath + ".debug";
    std::string command = "sendkey " + boot.key + "\n";
    while (!done) {
        int fd = ConnectMonitor(socketPath, done);
        if (fd < 0) return;
        while (boot.keysOnSignal && !done && ReadFileBytes(signal).find('S') == std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(boot.keysAfterMs));
        int sent = 0;
        // Once QEMU has gone the socket is closed: no SIGPIPE for that.
        for (; !done && sent != boot.keyCount; ++sent) {
            if (send(fd, command.data(), command.size(), MSG_NOSIGNAL) < 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        close(fd);
        if (sent == boot.keyCount) return;
    }
}

}  // namespace

FreeDosBoot FreeDos13Boot(const std::string& kernel) {
    FreeDosBoot boot;
    boot.image = FreeDos13Floppy();
    boot.kernel = kernel;
    boot.shell = "A:\\FREEDOS\\BIN\\COMMAND.COM";
    boot.configuration = "SWITCHES=/F /N\r\nFILES=40\r\nBUFFERS=40\r\nLASTDRIVE=Z\r\n";
    return boot;
}

FreeDosBoot SvarDosBoot() {
    FreeDosBoot boot = FreeDos13Boot(EdrKernel());
    boot.ownShell = SvarDosFile("SVARCOM.COM");
    return boot;
}

FreeDosSession::FreeDosSession() : temporary_(std::make_unique<TemporaryDirectory>()) {
    work_ = temporary_->path();
    root_ = work_ + "/C";
    mkdir(root_.c_str(), 0755);
    mkdir((root_ + "/RESULTS").c_str(), 0755);
    for (const char* program :
         {"KESTRUM.COM", "QEXIT.COM", "SIGN.COM", "HOLD.COM", "FLUSH.COM", "MEMWATCH.COM", "SCRAMBLE.COM"}) {
        WriteFileBytes(root_ + "/" + program, ReadFileBytes(std::string(KESTRUM_BUILD_DIR "/") + program));
    }
}

FreeDosSession::~FreeDosSession() = default;

void FreeDosSession::Run(const FreeDosBoot& boot, const std::string& batch) {
    setenv("MTOOLS_SKIP_CHECK", "1", 1);
    std::string missing;
    for (const char* tool : {"qemu-system-i386", "mcopy", "mkfs.fat", "sfdisk"}) {
        if (!Shell(std::string("command -v ") + tool)) missing += std::string(" ") + tool;
    }
    if (!missing.empty()) {
        problem_ = "missing:" + missing + " (scripts/install-test-tools installs them)";
        return;
    }
    WriteFileBytes(root_ + "/RUN.BAT", "@echo off\r\nc:\r\ncd \\\r\n\\SIGN.COM R\r\n" + batch +
                                           "echo done>\\RESULTS\\DONE.TXT\r\n\\QEXIT.COM\r\n");

    std::string disk = work_ + "/c.img";
    // FreeCOM runs C:\RUN.BAT itself; another shell, from A:\AUTOEXEC.BAT.
    std::string configuration =
        boot.configuration + (boot.ownShell.empty()
                                  ? "SHELL=" + boot.shell + " " + boot.shell.substr(0, boot.shell.rfind('\\') + 1) +
                                        " /E:" + boot.environment + " /F /P=C:\\RUN.BAT\r\n"
                                  : "SHELL=A:\\COMMAND.COM /E:" + boot.environment + " /P\r\n");
    // FreeDOS's kernel reads FDCONFIG.SYS, the Enhanced DR-DOS kernel CONFIG.SYS.
    WriteFileBytes(work_ + "/FDCONFIG.SYS", configuration);
    WriteFileBytes(work_ + "/CONFIG.SYS", configuration);
    if (!boot.ownShell.empty()) WriteFileBytes(work_ + "/AUTOEXEC.BAT", "@C:\\RUN.BAT\r\n");
    std::string log;
    std::string steps =
        "cd " + Quoted(work_) + " && cp " + Quoted(boot.image) + " boot.img && chmod u+w boot.img" +
        " && mcopy -o -i boot.img FDCONFIG.SYS CONFIG.SYS ::" +
        (boot.kernel.empty() ? "" : " && mcopy -o -i boot.img " + Quoted(boot.kernel) + " ::KERNEL.SYS") +
        (boot.ownShell.empty() ? ""
                               : " && mcopy -o -i boot.img AUTOEXEC.BAT :: && mcopy -o -i boot.img " +
                                     Quoted(boot.ownShell) + " ::COMMAND.COM") +
        " && rm -f c.img && truncate -s 32M c.img" + " && echo 'start=63, type=06' | sfdisk -q c.img" +
        " && mkfs.fat -F 16 --offset=63 -h 63 -g 16/63 c.img 32736" + " && cd C && mcopy -s -i ../c.img" + kPartition +
        " * ::";
    if (boot.floppyInserted) {
        mkdir((work_ + "/B").c_str(), 0755);
        LayOut(work_ + "/B", boot.floppyFiles);
        steps += " && cd " + Quoted(work_) + " && rm -f b.img && mkfs.fat -C b.img 1440";
        if (!boot.floppyFiles.empty()) steps += " && cd B && mcopy -s -i ../b.img * ::";
    }
    std::string drives = "-drive file=" + Quoted(work_ + "/boot.img") + ",if=floppy,index=0,format=raw ";
    drives += !boot.floppyInserted ? std::string("-drive if=floppy,index=1 ")
                                   : "-drive file=" + Quoted(work_ + "/b.img") + ",if=floppy,index=1,format=raw" +
                                         (boot.floppyReadOnly ? ",readonly=on " : " ");
    drives += "-drive file=" + Quoted(disk) + ",if=ide,index=0,format=raw ";
    std::string monitor = work_ + "/monitor";
    std::string signs = monitor + ".debug";
    std::string command = "qemu-system-i386 -accel tcg -cpu 486 -m 16 -display none -no-reboot " + drives +
                          "-boot a -device isa-debug-exit,iobase=0xf4,iosize=0x04 -serial none -parallel none" +
                          (!boot.key.empty() ? " -monitor unix:" + Quoted(monitor) + ",server,nowait" : "") +
                          " -debugcon file:" + Quoted(signs) + " </dev/null >" + Quoted(work_ + "/qemu.log") + " 2>&1";
    // The disks are made afresh for each attempt.
    auto prepare = [&] {
        unlink(signs.c_str());
        if (Shell(steps, &log)) return true;
        problem_ = "the disks could not be made: " + log;
        return false;
    };
    // Each sign the batch file writes makes the debug console a byte longer.
    auto progress = [&signs]() -> uint64_t {
        struct stat status {};
        return stat(signs.c_str(), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
    };
    std::atomic<bool> done = false;
    std::thread keys;
    if (!boot.key.empty()) keys = std::thread(PressKeys, monitor, std::cref(boot), std::cref(done));
    MachineEnd end = WatchMachine(command, progress, kReadySeconds, boot.seconds, prepare);
    done = true;
    if (keys.joinable()) keys.join();
    if (end == MachineEnd::NotPrepared) return;
    if (end == MachineEnd::NeverReady) {
        slowHost_ = true;
        problem_ = NeverReadyProblem("the machine", kReadySeconds);
        return;
    }
    if (FileOf("RESULTS\\DONE.TXT") == "<missing>") {
        problem_ = std::string(end == MachineEnd::Quiet
                                   ? "the boot went " + std::to_string(boot.seconds) + " s without a sign and was ended"
                                   : "the FreeDOS boot did not reach its end") +
                   ": " + ReadFileBytes(work_ + "/qemu.log");
        return;
    }
    ran_ = true;
}

std::string FreeDosSession::FileOf(const std::string& dosName) const {
    std::string bytes;
    if (!Shell("mtype -i " + Quoted(work_ + "/c.img" + kPartition) + " " + Quoted(ImagePath(dosName)), &bytes, true)) {
        return "<missing>";
    }
    return bytes;
}

std::string FreeDosSession::Listing() const {
    return CommandOutput("mdir -/ -b -i " + Quoted(work_ + "/c.img" + kPartition) + " :: | sed 's|^::/||' | sort");
}

std::string FreeDosSession::FloppyFileOf(const std::string& dosName) const {
    std::string bytes;
    if (!Shell("mtype -i " + Quoted(work_ + "/b.img") + " " + Quoted(ImagePath(dosName)), &bytes, true)) {
        return "<missing>";
    }
    return bytes;
}
