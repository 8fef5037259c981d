#include "tests/blackbox/host_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

TemporaryDirectory::TemporaryDirectory() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/kestrum.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::string command = "chmod -R u+w '" + path_ + "' 2>/dev/null; rm -rf '" + path_ + "'";
    if (system(command.c_str()) != 0) {
    }
}

bool Shell(const std::string& command, std::string* output, bool quiet) {
    FILE* pipe = popen((command + (quiet ? " 2>/dev/null" : " 2>&1")).c_str(), "r");
    if (pipe == nullptr) return false;
    std::string bytes;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof(block), pipe)) > 0) bytes.append(block, got);
    int status = pclose(pipe);
    if (output != nullptr) *output = bytes;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    Shell(command, &output, true);
    return output;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void LayOut(const std::string& directory, const std::vector<cases::CaseFile>& files) {
    mkdir(directory.c_str(), 0755);
    for (const cases::CaseFile& file : files) {
        for (size_t slash = file.name.find('/'); slash != std::string::npos; slash = file.name.find('/', slash + 1)) {
            mkdir((directory + "/" + file.name.substr(0, slash)).c_str(), 0755);
        }
        std::string path = directory + "/" + file.name;
        WriteFileBytes(path, file.bytes);
        if (file.readOnly) chmod(path.c_str(), 0444);
    }
}

namespace {

// What each child that Spawn started runs, for the failure that names one
// that had to be killed.
std::map<pid_t, std::string> Started;

std::string WhatRuns(pid_t child) {
    auto found = Started.find(child);
    return found != Started.end() ? found->second : "process " + std::to_string(child);
}

}  // namespace

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory,
            int input, Output output, const std::string& outputPath, const std::string& errorsPath) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (output == Output::DeviceFull) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output == Output::Closed) posix_spawn_file_actions_addclose(&actions, 1);
    }
    if (!errorsPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (child > 0) {
        std::string words = program;
        for (const std::string& argument : arguments) words += " " + argument;
        Started[child] = words + " in " + directory;
    }
    return child;
}

int WaitFor(pid_t child, int seconds) {
    if (child < 0) return 127;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << WhatRuns(child) << " ran for more than " << seconds
                          << " s and was killed: stuck in a loop, or waiting for what never comes";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Started.erase(child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

RunResult RunIn(const std::string& program, const std::string& directory, Output where, int seconds,
                const std::vector<std::string>& arguments) {
    std::string outputPath = directory + ".stdout";
    std::string errorsPath = directory + ".stderr";
    RunResult result;
    result.status = WaitFor(Spawn(program, arguments, directory, -1, where, outputPath, errorsPath), seconds);
    result.output = ReadFileBytes(outputPath);
    result.errors = ReadFileBytes(errorsPath);
    unlink(outputPath.c_str());
    unlink(errorsPath.c_str());
    return result;
}

namespace {

// One attempt: the machine's end, and whether it ever became ready.
MachineEnd WatchOnce(const std::string& command, const std::function<uint64_t()>& progress, int readySeconds,
                     int quietSeconds) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t child = -1;
    int failed = posix_spawn(&child, "/bin/sh", nullptr, &attributes, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) return MachineEnd::NeverReady;
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    Clock::time_point lastProgress = start;
    uint64_t seen = 0;
    for (;;) {
        int status;
        if (waitpid(child, &status, WNOHANG) == child) return MachineEnd::Ended;
        uint64_t now = progress();
        if (now != seen) {
            seen = now;
            lastProgress = Clock::now();
        }
        bool ready = seen != 0;
        auto waited = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - (ready ? lastProgress : start));
        if (waited.count() >= (ready ? quietSeconds : readySeconds)) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            return ready ? MachineEnd::Quiet : MachineEnd::NeverReady;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

std::string NeverReadyProblem(const std::string& machine, int readySeconds) {
    return machine + " was not ready within " + std::to_string(readySeconds) +
           " s, twice: the host is too slow or too loaded, which says nothing of the program";
}

MachineEnd WatchMachine(const std::string& command, const std::function<uint64_t()>& progress, int readySeconds,
                        int quietSeconds, const std::function<bool()>& prepare) {
    MachineEnd end = MachineEnd::NeverReady;
    for (int attempt = 0; attempt < 2 && end == MachineEnd::NeverReady; ++attempt) {
        if (prepare && !prepare()) return MachineEnd::NotPrepared;
        end = WatchOnce(command, progress, readySeconds, quietSeconds);
    }
    return end;
}
