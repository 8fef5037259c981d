// Running the real host program in a directory of its own.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/cases/run_cases.h"

// A fresh directory under the system's temporary directory, removed at the end.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Runs `command` with /bin/sh: whether it exited with 0, and what it wrote to
// standard output (and to standard error, unless `quiet`).
bool Shell(const std::string& command, std::string* output = nullptr, bool quiet = false);
// What `command` writes to standard output.
std::string CommandOutput(const std::string& command);
// `text` between single quotes, as a shell word.
std::string Quoted(const std::string& text);

void WriteFileBytes(const std::string& path, const std::string& bytes);
// The bytes of a file, or "<missing>".
std::string ReadFileBytes(const std::string& path);
// Writes the case's files under `directory`, making subdirectories on the way.
void LayOut(const std::string& directory, const std::vector<cases::CaseFile>& files);

struct RunResult {
    int status;          // the exit status, or 1000 + signal number
    std::string output;  // standard output, redirected to a file
    std::string errors;  // standard error, redirected to a file
    cases::HostOutput Written() const { return {output, errors}; }
};

// Where the program's standard output goes.
enum class Output { File, Closed, DeviceFull };

// How long one run of the program may take before it is taken for stuck,
// killed, and the test failed: a run takes milliseconds, a loaded machine
// or the sanitizers make that many times more, and a loop that never ends
// then fails its test in seconds instead of at ctest's limit.
constexpr int kRunSeconds = 10;

// Starts `program` with `arguments` in `directory`: standard input from
// `input` (a descriptor, or -1 for /dev/null), standard output to
// `outputPath` (or closed, or /dev/full), standard error to `errorsPath` (or,
// when it is empty, the test's own). Its process id, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory,
            int input, Output output, const std::string& outputPath, const std::string& errorsPath = "");
// Its exit status once it has ended, or 1000 + the number of the signal that
// ended it. One that runs longer than `seconds` is killed, and the test
// fails, naming what was run.
int WaitFor(pid_t child, int seconds = kRunSeconds);

// How a machine a bed boots (QEMU, DOSBox) ended under WatchMachine.
enum class MachineEnd {
    Ended,        // by itself
    Quiet,        // it had made no progress for its limit, and was ended
    NeverReady,   // it did not become ready in time, twice: the host is too slow or too loaded
    NotPrepared,  // what it needs could not be made
};

// Runs `command` with /bin/sh, in a process group of its own, and watches how
// far the machine has come by `progress`: 0 until it is ready, then a value
// that changes whenever it signs again (a case begun, a result written). A
// machine not ready after `readySeconds` is ended and started once more; one
// that is ready and makes no progress for `quietSeconds` is ended. Each
// attempt first runs `prepare` (the disks made afresh), which may fail.
MachineEnd WatchMachine(const std::string& command, const std::function<uint64_t()>& progress, int readySeconds,
                        int quietSeconds, const std::function<bool()>& prepare = nullptr);
// What a bed says of a machine that was never ready: the host's fault, not
// the program's.
std::string NeverReadyProblem(const std::string& machine, int readySeconds);

// Runs `program` with `arguments` in `directory`, standard input from
// /dev/null, standard output to a file (or closed, or /dev/full) and standard
// error to a file. A run that takes longer than `seconds` is killed, and
// the test fails.
RunResult RunIn(const std::string& program, const std::string& directory, Output output = Output::File,
                int seconds = kRunSeconds, const std::vector<std::string>& arguments = {});
