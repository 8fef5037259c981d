// One headless DOSBox session that runs every DOS case, each in a directory
// of its own, with the results left as files for the checks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/cases/run_cases.h"
#include "tests/dos/dos_batch.h"

// One run of DOSBox: whether it reached the end of its batch file, whether
// it never became ready (a host too slow or too loaded, which says nothing
// of the program), and why not.
struct DosBoxRun {
    bool ended = false;
    bool slowHost = false;
    std::string problem;
};

// A test of a run that could not be made ready is skipped, saying so; one
// whose run went wrong otherwise fails.
#define ASSERT_DOSBOX_RAN(run)                             \
    do {                                                   \
        if ((run).slowHost) GTEST_SKIP() << (run).problem; \
        ASSERT_TRUE((run).ended) << (run).problem;         \
    } while (false)

struct DosSession {
    DosBoxRun run;
    std::string root;  // the folder mounted as C:
    // The modification time of each file of a case run with a switch that
    // must touch no file, as it was laid out: "CASE/NAME" to seconds and
    // nanoseconds.
    std::map<std::string, std::string> switchCaseTimes;
};

// Runs `batch` as C:\RUN.BAT in a headless DOSBox, `root` mounted as C:
// (with a RESULTS folder), its configuration and log in `folder`. DOSBox is
// ready once the batch file has written its first result; it is started once
// more if it is not ready in time, and ended once it has gone `seconds`
// without writing a result.
DosBoxRun RunDosBox(const std::string& folder, const std::string& root, const std::string& batch, int seconds);

// Lays out and runs the session the first time it is asked for.
const DosSession& Session();

// Results of one case: its exit status as the batch file recorded it, or
// "none" (an errorlevel the chain did not know), or "<missing>" (never run).
std::string StatusOf(const std::string& caseName);
std::string OutputOf(const std::string& caseName);
std::string FileOf(const std::string& caseName, const std::string& name);

// "CASE/NAME" of every file of a case run with a switch whose modification
// time is no longer what it was laid out with.
std::vector<std::string> SwitchCaseFilesTouched();

// What CRITTEST.COM found of the program's critical-error handlers.
std::string CriticalErrorChecks();
// What TRAPTEST.COM reported for an overflow trap in the program's own code,
// or in support code.
std::string OverflowReport(bool inOwnCode);

// What RUNTEST.COM found of the DOS build's runs of a byte: "pass\r\n", or
// the first case that differs.
std::string ByteRunChecks();

// What SCRAMBLE.COM's probe saw before the scrambler was loaded, or at the
// session's end.
std::string ScramblerProbeLine(bool atTheEnd);

// The missing-file end shown on the console, as SCRDUMP.COM saved it.
std::string ScreenDump();
