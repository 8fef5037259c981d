// A DOS device named as the log or as the batch file, and what each DOS bed
// gives for it: DOSBox, FreeDOS's kernel and the Enhanced DR-DOS kernel
// (under QEMU, a PC without serial or parallel ports). Each case runs in a
// machine of its own, so that one that does not end fails alone, when the
// machine's time limit ends it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/dos/dos_batch.h"

// How a run ends; a status of kStillReading: it still reads the device when
// the limit ends the machine, BBSBATCH.BAT as it was.
struct DeviceEnd {
    int status;
    std::string output;  // standard output, redirected to a file
    std::string batch;   // BBSBATCH.BAT afterwards
};
constexpr int kStillReading = -1;

struct DeviceCase {
    std::string name;  // at most 8 characters
    std::string what;
    std::string log;    // line 1 of KESTRUM.CFG
    std::string batch;  // line 2
    // Enter is pressed every 300 ms where the bed can press keys (QEMU's
    // monitor); DOSBox runs without a keyboard.
    bool keys;
    DeviceEnd dosBox, freeDos, edrDos;
};

const std::vector<DeviceCase>& DeviceCases();

// How the test framework names a case in its messages.
void PrintTo(const DeviceCase& c, std::ostream* out);

// The seconds a bed's machine may go on after the case began: long enough for
// any run that ends, or, for one expected to go on reading, a while to show
// that it does. A slow boot takes none of them: they count from the case's
// own sign.
int DeviceSeconds(const DeviceEnd& expected, int endingSeconds);

// Lays out the case under `root` and adds to `batch` the lines that run it
// in its directory, standard input from NUL, its results to \RESULTS. The
// case signs as it begins: a file \RESULTS\NAME.GO, and under QEMU a "G" on
// the debug port.
void AddDeviceCase(std::string& batch, const std::string& root, const DeviceCase& c, Interpreter interpreter);

// Checks the end a bed recorded against `expected`; `fileOf` reads a file by
// its DOS name ("RESULTS\\NAME.ST"), or gives "<missing>".
void ExpectDeviceEnd(const DeviceCase& c, const DeviceEnd& expected,
                     const std::function<std::string(const std::string& dosName)>& fileOf);

// Runs the jobs, a few at a time (half the host's processors), and returns
// when all have ended.
void RunFewAtOnce(const std::vector<std::function<void()>>& jobs);
