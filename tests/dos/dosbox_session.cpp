#include "tests/dos/dosbox_session.h"

#include <dirent.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/blackbox/host_run.h"
#include "tests/dos/dos_batch.h"

namespace {

// The limit without a result written; DOSBox starts in a second or two.
constexpr int kSessionSeconds = 300;
constexpr int kDosBoxReadySeconds = 120;

bool Copy(const std::string& from, const std::string& to) {
    std::string bytes = ReadFileBytes(from);
    if (bytes == "<missing>") return false;
    WriteFileBytes(to, bytes);
    return true;
}

// "seconds.nanoseconds" of a file's modification time, or "<missing>".
std::string ModificationTime(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return "<missing>";
    return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

std::string FindDosBox() {
    for (const char* path : {"/usr/bin/dosbox", "/usr/local/bin/dosbox", "/usr/games/dosbox"}) {
        if (access(path, X_OK) == 0) return path;
    }
    return "";
}

DosSession RunSession() {
    DosSession session;
    static TemporaryDirectory temporary;
    session.root = temporary.path() + "/C";
    mkdir(session.root.c_str(), 0755);
    mkdir((session.root + "/RESULTS").c_str(), 0755);

    if (!Copy(KESTRUM_COM, session.root + "/KESTRUM.COM") || !Copy(SCRDUMP_COM, session.root + "/SCRDUMP.COM") ||
        !Copy(CRITTEST_COM, session.root + "/CRITTEST.COM") || !Copy(TRAPTEST_COM, session.root + "/TRAPTEST.COM") ||
        !Copy(RUNTEST_COM, session.root + "/RUNTEST.COM") || !Copy(SCRAMBLE_COM, session.root + "/SCRAMBLE.COM")) {
        session.run.problem = "the DOS programs were not built: the compiler could not make 16-bit code";
        return session;
    }

    std::string batch;
    Line(batch, "@echo off");
    // Every run of the session meets a DOS that leaves junk in the registers
    // its interface does not define; the probe shows what DOSBox leaves
    // there without it, and that it stays in place to the end.
    Line(batch, "\\SCRAMBLE.COM P >\\RESULTS\\PROBE1.TXT");
    Line(batch, "\\SCRAMBLE.COM");
    AddCases(batch, session.root, DosBoxCases(), Interpreter::DosBox);
    for (const cases::RunCase& c : DosBoxCases()) {
        if (!cases::TouchesNoFile(c)) continue;
        for (const cases::CaseFile& file : c.files) {
            std::string name = c.name + "/" + file.name;
            session.switchCaseTimes[name] = ModificationTime(session.root + "/" + name);
        }
    }
    // A missing-file end on the console, and the screen it leaves.
    mkdir((session.root + "/SCREEN").c_str(), 0755);
    Line(batch, "cd \\SCREEN");
    Line(batch, "\\KESTRUM.COM");
    Line(batch, "\\SCRDUMP.COM");
    Line(batch, "cd \\");
    // A batch file of 64 KiB and more on a small diskette with little room
    // left: its length has a high word, without which its clusters would not
    // seem enough for the stamped line.
    std::string large = session.root + "/LARGE";
    LayOut(large, {{"KESTRUM.CFG", "FE.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n"},
                   {"FE.LOG", "12-22-26 10:41:07 [MDM]  NMBR = 5555550142\r\n"},
                   {"BBSBATCH.BAT", std::string(32000, 'x') + "\r\n" + std::string(38000, 'y')}});
    Line(batch, "mount b \"" + large + "\" -t floppy -freesize 10 >NUL");
    Line(batch, "b:");
    Line(batch, "c:\\KESTRUM.COM > c:\\RESULTS\\LARGE.OUT");
    RecordStatus(batch, "c:\\RESULTS\\LARGE.ST", Interpreter::DosBox);
    Line(batch, "c:");
    Line(batch, "\\CRITTEST.COM");
    Line(batch, "\\TRAPTEST.COM P >\\RESULTS\\TRAPOWN.OUT");
    Line(batch, "\\TRAPTEST.COM S >\\RESULTS\\TRAPSUP.OUT");
    Line(batch, "\\RUNTEST.COM");
    Line(batch, "\\SCRAMBLE.COM P >\\RESULTS\\PROBE2.TXT");
    session.run = RunDosBox(temporary.path(), session.root, batch, kSessionSeconds);
    return session;
}

}  // namespace

DosBoxRun RunDosBox(const std::string& folder, const std::string& root, const std::string& batch, int seconds) {
    DosBoxRun run;
    std::string dosbox = FindDosBox();
    if (dosbox.empty()) {
        run.problem = "DOSBox is not installed (scripts/install-test-tools installs it)";
        return run;
    }
    std::string results = root + "/RESULTS";
    WriteFileBytes(root + "/RUN.BAT",
                   "@echo ready>\\RESULTS\\READY.TXT\r\n" + batch + "echo done>\\RESULTS\\DONE.TXT\r\n");
    std::string configuration = folder + "/dosbox.conf";
    WriteFileBytes(configuration,
                   "[sdl]\noutput=surface\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\n"
                   "mount c \"" +
                       root + "\"\nc:\ncall RUN.BAT\nexit\n");
    std::string command = "cd '" + folder + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + dosbox +
                          " -conf dosbox.conf -noconsole -exit >dosbox.log 2>&1 </dev/null";
    // The results DOSBox has written: their number and their latest time.
    auto progress = [&results]() -> uint64_t {
        struct stat ready {};
        if (stat((results + "/READY.TXT").c_str(), &ready) != 0) return 0;
        uint64_t stamp = 0;
        DIR* listing = opendir(results.c_str());
        while (dirent* entry = listing != nullptr ? readdir(listing) : nullptr) {
            struct stat status {};
            if (stat((results + "/" + entry->d_name).c_str(), &status) != 0) continue;
            stamp = stamp * 31 + static_cast<uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                    static_cast<uint64_t>(status.st_mtim.tv_nsec) + 1;
        }
        if (listing != nullptr) closedir(listing);
        return stamp;
    };
    auto prepare = [&results] {
        unlink((results + "/READY.TXT").c_str());
        return true;
    };
    MachineEnd end = WatchMachine(command, progress, kDosBoxReadySeconds, seconds, prepare);
    if (end == MachineEnd::NeverReady) {
        run.slowHost = true;
        run.problem = NeverReadyProblem("DOSBox", kDosBoxReadySeconds);
        return run;
    }
    if (ReadFileBytes(results + "/DONE.TXT") == "<missing>") {
        run.problem = std::string(end == MachineEnd::Quiet ? "the DOSBox session went " + std::to_string(seconds) +
                                                                 " s without a result and was ended"
                                                           : "the DOSBox session did not finish") +
                      ": " + ReadFileBytes(folder + "/dosbox.log");
        return run;
    }
    run.ended = true;
    return run;
}

const DosSession& Session() {
    static const DosSession session = RunSession();
    return session;
}

std::string StatusOf(const std::string& caseName) {
    return Trimmed(ReadFileBytes(Session().root + "/RESULTS/" + caseName + ".ST"));
}

std::string OutputOf(const std::string& caseName) {
    return ReadFileBytes(Session().root + "/RESULTS/" + caseName + ".OUT");
}

// DOS names have no case: DOSBox finds a host file by any, and gives a file
// DOS makes (a rewrite's new file, renamed) a case of its own.
std::string FileOf(const std::string& caseName, const std::string& name) {
    std::string path = Session().root + "/" + caseName;
    size_t from = 0;
    while (from <= name.size()) {
        size_t end = name.find('/', from);
        if (end == std::string::npos) end = name.size();
        std::string component = name.substr(from, end - from);
        std::string found = component;
        if (DIR* entries = opendir(path.c_str())) {
            while (dirent* entry = readdir(entries)) {
                if (strcasecmp(entry->d_name, component.c_str()) == 0) found = entry->d_name;
            }
            closedir(entries);
        }
        path += "/" + found;
        from = end + 1;
    }
    return ReadFileBytes(path);
}

std::vector<std::string> SwitchCaseFilesTouched() {
    std::vector<std::string> touched;
    for (const auto& [name, time] : Session().switchCaseTimes) {
        if (ModificationTime(Session().root + "/" + name) != time) touched.push_back(name);
    }
    return touched;
}

std::string CriticalErrorChecks() {
    return ReadFileBytes(Session().root + "/RESULTS/CRIT.TXT");
}

std::string OverflowReport(bool inOwnCode) {
    return ReadFileBytes(Session().root + "/RESULTS/" + (inOwnCode ? "TRAPOWN.OUT" : "TRAPSUP.OUT"));
}

std::string ByteRunChecks() {
    return ReadFileBytes(Session().root + "/RESULTS/RUNS.TXT");
}

std::string ScramblerProbeLine(bool atTheEnd) {
    return ReadFileBytes(Session().root + "/RESULTS/" + (atTheEnd ? "PROBE2.TXT" : "PROBE1.TXT"));
}

std::string ScreenDump() {
    return ReadFileBytes(Session().root + "/RESULTS/SCREEN.BIN");
}
