// A whole run on the simulated DOS with fuzzer-chosen KESTRUM.CFG, log and
// batch file, a DOS version and one injected fault. A run ends in one of its
// three ways, and the batch file is what that way promises: exactly the
// stamped line after a success; as it was after a missing-file end or a
// report raised before the rewrite began; the stamped line, or a beginning of
// it, after a fault during the rewrite, or the stamped line in the new file
// alone after a fault between the old file's deletion and the rename.
#include <fuzzer/FuzzedDataProvider.h>

#include "stamp/run_sequence.h"
#include "tests/fuzz/fuzz_harness.h"
#include "tests/model/model.h"
#include "tests/report_text.h"
#include "tests/sim/sim_dos.h"

namespace {

const DosVersion kVersions[] = {{5, 0}, {3, 30}, {2, 11}};

const std::string kMessages[] = {
    "\aConfig file not found!  Check your setup!.\r\n",
    "\aTarvex log file not found!  Check your KESTRUM.CFG file!\r\n",
    "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\r\n",
};

bool IsMissingFileEnd(const std::string& output) {
    for (const std::string& message : kMessages) {
        if (output == message) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    bool structured = input.ConsumeBool();
    std::string marker = input.ConsumeRandomLengthString(24);
    std::string configuration = structured ? "LOG.TXT\r\nBAT.TXT\r\n" + marker + "\r\n" : marker;
    std::string batch = input.ConsumeRandomLengthString(300);
    DosVersion version = kVersions[input.ConsumeIntegralInRange<int>(0, 2)];
    sim::Injection fault;
    bool faulty = input.ConsumeBool();
    if (faulty) {
        fault.service = sim::kFailableServices[input.ConsumeIntegralInRange<size_t>(
            0, sizeof(sim::kFailableServices) / sizeof(sim::kFailableServices[0]) - 1)];
        fault.call = input.ConsumeIntegralInRange<int>(1, 12);
        int kind = input.ConsumeIntegralInRange<int>(0, 2);
        fault.critical = kind == 0;
        fault.criticalCode = input.ConsumeIntegralInRange<uint8_t>(0, 12);
        fault.characterDevice = input.ConsumeBool();
        fault.code = input.ConsumeIntegralInRange<uint16_t>(1, 0x53);
        fault.extended = input.ConsumeIntegralInRange<uint16_t>(0, 0x53);
        if (kind == 2) fault.shortCount = input.ConsumeIntegralInRange<int>(0, 400);
    }
    std::string log = input.ConsumeRemainingBytesAsString();

    sim::Dos& dos = sim::Reset();
    dos.version = version;
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    if (faulty) dos.injections.push_back(fault);
    sim::AddFile("C:\\KESTRUM.CFG", configuration);
    sim::AddFile("C:\\LOG.TXT", log);
    sim::AddFile("C:\\BAT.TXT", batch);

    int status = sim::Run([] { RunProgram(); });
    // A fault the run never reaches is an input like any other.
    sim::TakeUnfiredInjections();
    FUZZ_CHECK(status == 0 || status == 255);
    FUZZ_CHECK(dos.OpenFileHandles() <= 1);  // a handle DOS refused to close may stay
    // A fault on standard output may cut what is written; a critical one there
    // turns a missing-file end into a report.
    bool outputFaulty = faulty && fault.service == sim::Service::DirectConsoleOutput;
    // Only a missing-file end touches the screen.
    bool succeeded = status == 0 && !dos.screenTouched;
    int reported = ReportedNumberIn(dos.standardOutput);
    if (status == 0) {
        FUZZ_CHECK(reported == 0);
        FUZZ_CHECK(succeeded ? dos.standardOutput.empty() : IsMissingFileEnd(dos.standardOutput) || outputFaulty);
    } else {
        FUZZ_CHECK(reported != 0 || outputFaulty);
        FUZZ_CHECK(dos.standardOutput.find("\r\n") == dos.standardOutput.find_first_not_of('\a') || outputFaulty);
    }
    if (!structured) return 0;

    std::string after = sim::FileBytes("C:\\BAT.TXT");
    std::vector<std::string> settings = model::Lines(configuration);
    std::vector<std::string> batchLines = model::Lines(batch);
    if (settings.size() < 3 || batchLines.empty()) {
        FUZZ_CHECK(after == batch);
        return 0;
    }
    std::string stamped = model::Stamped(batchLines[0], settings[2], model::CallerNumber(model::LogLines(log)));
    std::string expected = stamped.size() <= kTextLimit ? stamped + "\r\n" : batch;
    if (succeeded) {
        FUZZ_CHECK(after == expected);
    } else {
        // Between the old file's deletion and the rename, the new file alone
        // holds the stamped line, whole.
        bool betweenDeletionAndRename = after == "<missing>" && sim::FileBytes("C:\\BAT.$$$") == expected;
        FUZZ_CHECK(after == batch || expected.compare(0, after.size(), after) == 0 || betweenDeletionAndRename);
    }
    return 0;
}
