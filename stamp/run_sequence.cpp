#include "stamp/run_sequence.h"

#include "stamp/batch_stamp.h"
#include "stamp/configuration.h"
#include "stamp/log_scan.h"
#include "stamp/switches.h"
#include "stamp/trial_run.h"
#include "support/console/console.h"
#include "support/probe/file_exists.h"
#include "support/run/lifecycle.h"

namespace {

// The run's text values, with the static storage every Text has.
Settings TheSettings;
Text CallerNumber;  // the number of the most recent caller, then as stamped
Text LogLine;       // the log line under examination
Text BatchLine;     // the batch file's first line, then the stamped line

constexpr char kConfigurationMissing[] = "Config file not found!  Check your setup!.";
constexpr char kLogMissing[] = "Tarvex log file not found!  Check your KESTRUM.CFG file!";
constexpr char kBatchMissing[] = "BBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!";

// How the run asked to end when no number reaches the batch line: with the
// status of any other end, or with 1.
struct Ending {
    bool trial;
    uint8_t noNumber;
};

// No file is open here and none has been written; no key is awaited. A trial
// run leaves the screen as it is, with the rows it showed, and says first
// which file was not found by what name.
void RequireFile(TextView name, Opening opening, TextView what, TextView message, const Ending& ending) {
    if (FileExists(name, opening)) return;
    if (ending.trial) {
        ShowNotFound(what, name);
    } else {
        ClearScreen();
    }
    SoundBell();
    if (!ending.trial) SetCursor(12, 1);
    WriteScreenLine(message);
    EndRun(ending.noNumber);
}

}  // namespace

// Each file is tested for existence before it is first opened, so that a
// missing one is reported in the program's own words; later checks are not
// made, so a run shows at most one message. The usage and the version touch
// no file, nor does a refused switch; a trial run reads them all and writes
// none.
void RunProgram() {
    PrepareRun();
    RunRequest request = RequestedRun();
    TrialNotes notes{};
    TrialNotes* trial = nullptr;
    switch (request.kind) {
        case RunKind::Help:
            ShowHelp();
            EndRun(0);
        case RunKind::Version:
            ShowVersion();
            EndRun(0);
        case RunKind::Trial:
            trial = &notes;
            TurnOffKeyPrompt();
            ShowTrialStart();
            break;
        case RunKind::Stamp:
            break;
        case RunKind::Refused:
            ShowRefusal(request.refused);
            EndRun(255);
    }
    const Ending ending{trial != nullptr, static_cast<uint8_t>(request.statusTellsNumber ? 1 : 0)};

    RequireFile(Literal(kConfigurationName), Opening::Plain, Literal("KESTRUM.CFG in the current directory"),
                Literal(kConfigurationMissing), ending);
    ReadConfiguration(TheSettings, trial != nullptr);
    if (trial != nullptr) ShowConfiguration(TheSettings);
    // The log is another program's, which may hold it open as it writes.
    RequireFile(View(TheSettings.logPath), Opening::AsHeld, Literal("the log"), Literal(kLogMissing), ending);
    RequireFile(View(TheSettings.batchPath), Opening::Plain, Literal("the batch file"), Literal(kBatchMissing), ending);

    NumberVerdict found = ScanLog(TheSettings.logPath, LogLine, CallerNumber, trial);
    NumberVerdict verdict = StampBatchFile(TheSettings, CallerNumber, found, BatchLine, trial);
    EndRun(verdict == NumberVerdict::Number ? 0 : ending.noNumber);
}
