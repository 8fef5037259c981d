#include "stamp/program_values.h"
#include "stamp/stages.h"
#include "support/console/console.h"
#include "support/probe/file_exists.h"
#include "support/run/lifecycle.h"

namespace {

constexpr char kConfigurationMissing[] = "Config file not found!  Check your setup!.";
constexpr char kLogMissing[] = "Tarvex log file not found!  Check your KESTRUM.CFG file!";
constexpr char kBatchMissing[] = "BBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!";

// No file is open here and none has been written; no key is awaited.
[[noreturn]] void EndForMissingFile(TextView message) {
    ClearScreen();
    SoundBell();
    SetCursor(12, 1);
    WriteScreenLine(message);
    EndRun(0);
}

}  // namespace

// Each file is tested for existence before it is first opened, so that a
// missing one is reported in the program's own words; later checks are not
// made, so a run shows at most one message. The usage and the version touch
// no file, nor does a refused switch; a trial run reads them all and writes
// none.
void RunProgram() {
    PrepareRun();
    TextView refused;
    TrialNotes notes{};
    TrialNotes* trial = nullptr;
    switch (RequestedRun(refused)) {
        case RunKind::Help:
            ShowHelp();
            EndRun(0);
        case RunKind::Version:
            ShowVersion();
            EndRun(0);
        case RunKind::Trial:
            trial = &notes;
            WaitForNoKey();
            break;
        case RunKind::Stamp:
            break;
        case RunKind::Refused:
            ShowRefusal(refused);
            EndRun(255);
    }

    FileExists(Literal(kConfigurationName), ProbeFlag);
    if (!ProbeFlag) EndForMissingFile(Literal(kConfigurationMissing));
    ReadConfiguration(trial);

    FileExists(View(LogPath), ProbeFlag);
    if (!ProbeFlag) EndForMissingFile(Literal(kLogMissing));
    FileExists(View(BatchPath), ProbeFlag);
    if (!ProbeFlag) EndForMissingFile(Literal(kBatchMissing));

    ScanLog(trial);
    StampBatchFile(trial);
    EndRun(0);
}
