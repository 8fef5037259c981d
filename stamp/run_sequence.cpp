#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/console/console.h"
#include "support/probe/file_exists.h"
#include "support/run/lifecycle.h"

namespace {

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
    ReadConfiguration(trial);
    if (trial != nullptr) ShowConfiguration();
    // The log is another program's, which may hold it open as it writes.
    RequireFile(View(LogPath), Opening::AsHeld, Literal("the log"), Literal(kLogMissing), ending);
    RequireFile(View(BatchPath), Opening::Plain, Literal("the batch file"), Literal(kBatchMissing), ending);

    NumberVerdict found = ScanLog(trial);
    NumberVerdict verdict = StampBatchFile(found, trial);
    EndRun(verdict == NumberVerdict::Number ? 0 : ending.noNumber);
}
