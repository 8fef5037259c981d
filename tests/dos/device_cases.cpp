#include "tests/dos/device_cases.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/blackbox/host_run.h"
#include "tests/report_text.h"
#include "tests/shown.h"

namespace {

const std::string kLog = "12-22-26 10:41:07 [MDM]  RING\r\n12-22-26 10:41:07 [MDM]  NMBR = 5555550142\r\n";
const std::string kBatch = "GO\r\nLINE 2\r\n";

// The ends a device gives.
const DeviceEnd kNoNumber{0, "", "GO BBS \r\n"};  // no data: no caller, the line stamped without a number
const DeviceEnd kNothingToRead{255, Report(62), kBatch};
const DeviceEnd kEndless{255, Report(5), kBatch};
const DeviceEnd kDeviceError{255, Report(57), kBatch};
const DeviceEnd kStillReadingIt{kStillReading, "", kBatch};
const DeviceEnd kLogMissing{0, "\aTarvex log file not found!  Check your KESTRUM.CFG file!\r\n", kBatch};
const DeviceEnd kBatchMissing{0, "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\r\n", kBatch};
// A first line read from the keyboard, the stamped line written to the screen.
const DeviceEnd kTheConsole{0, "", kBatch};

std::vector<DeviceCase> MakeDeviceCases() {
    // DOSBox's NUL, PRN and LPT1 deliver NUL bytes without end; its AUX and
    // COM1 deliver nothing; it has no CLOCK$. FreeDOS's kernel answers a read
    // of AUX, COM1 or CLOCK$ with a critical error; the Enhanced DR-DOS
    // kernel's CLOCK$ delivers its time again and again. CON reads the
    // keyboard whatever standard input is.
    return {
        {"LNUL", "NUL as the log", "NUL", "BBSBATCH.BAT", false, kEndless, kNoNumber, kNoNumber},
        {"BNUL", "NUL as the batch file", "FE.LOG", "NUL", false, kEndless, kNothingToRead, kNothingToRead},
        {"LPRN", "PRN as the log", "PRN", "BBSBATCH.BAT", false, kEndless, kNoNumber, kNoNumber},
        {"BPRN", "PRN as the batch file", "FE.LOG", "PRN", false, kEndless, kNothingToRead, kNothingToRead},
        {"LLPT1", "LPT1 as the log", "LPT1", "BBSBATCH.BAT", false, kEndless, kNoNumber, kNoNumber},
        {"BLPT1", "LPT1 as the batch file", "FE.LOG", "LPT1", false, kEndless, kNothingToRead, kNothingToRead},
        {"LAUX", "AUX as the log", "AUX", "BBSBATCH.BAT", false, kNoNumber, kDeviceError, kNoNumber},
        {"BAUX", "AUX as the batch file", "FE.LOG", "AUX", false, kNothingToRead, kDeviceError, kNothingToRead},
        {"LCOM1", "COM1 as the log", "COM1", "BBSBATCH.BAT", false, kNoNumber, kDeviceError, kNoNumber},
        {"BCOM1", "COM1 as the batch file", "FE.LOG", "COM1", false, kNothingToRead, kDeviceError, kNothingToRead},
        {"LCLOCK", "CLOCK$ as the log", "CLOCK$", "BBSBATCH.BAT", false, kLogMissing, kDeviceError, kEndless},
        {"BCLOCK", "CLOCK$ as the batch file", "FE.LOG", "CLOCK$", false, kBatchMissing, kDeviceError, kEndless},
        // Each Enter ends a line of the log, and the log goes on.
        {"LCON", "CON as the log", "CON", "BBSBATCH.BAT", true, kStillReadingIt, kStillReadingIt, kStillReadingIt},
        {"BCON", "CON as the batch file", "FE.LOG", "CON", true, kStillReadingIt, kTheConsole, kTheConsole},
    };
}

}  // namespace

const std::vector<DeviceCase>& DeviceCases() {
    static const std::vector<DeviceCase> all = MakeDeviceCases();
    return all;
}

void PrintTo(const DeviceCase& c, std::ostream* out) {
    *out << c.name << " (" << c.what << ")";
}

// A run that reads the keyboard is ended by the machine's limit, counted
// from the case's sign.
int DeviceSeconds(const DeviceEnd& expected, int endingSeconds) {
    return expected.status == kStillReading ? 10 : endingSeconds;
}

void AddDeviceCase(std::string& batch, const std::string& root, const DeviceCase& c, Interpreter interpreter) {
    LayOut(root + "/" + c.name,
           {{"KESTRUM.CFG", c.log + "\r\n" + c.batch + "\r\nBBS\r\n"}, {"FE.LOG", kLog}, {"BBSBATCH.BAT", kBatch}});
    Line(batch, "cd \\" + c.name);
    Line(batch, "echo reading>\\RESULTS\\" + c.name + ".GO");
    if (interpreter != Interpreter::DosBox) Line(batch, "\\SIGN.COM G");
    Line(batch, "\\KESTRUM.COM <NUL >\\RESULTS\\" + c.name + ".OUT");
    RecordStatus(batch, "\\RESULTS\\" + c.name + ".ST", interpreter);
    Line(batch, "cd \\");
}

void ExpectDeviceEnd(const DeviceCase& c, const DeviceEnd& expected,
                     const std::function<std::string(const std::string& dosName)>& fileOf) {
    std::string results = "RESULTS\\" + c.name;
    ASSERT_NE(fileOf(results + ".GO"), "<missing>") << c.what << ": the run never began";
    std::string status = Trimmed(fileOf(results + ".ST"));
    if (expected.status == kStillReading) {
        EXPECT_EQ(status, "<missing>") << c.what << ": the run should still read the device";
    } else {
        ASSERT_NE(status, "<missing>") << c.what << ": the run did not end within its limit";
        cases::ExpectEnd(c.what, expected.status, expected.output, status, fileOf(results + ".OUT"));
    }
    std::string batch = fileOf(c.name + "\\BBSBATCH.BAT");
    EXPECT_EQ(batch, expected.batch) << c.what << "\n  " << Shown(batch);
}

void RunFewAtOnce(const std::vector<std::function<void()>>& jobs) {
    std::atomic<size_t> next = 0;
    // Half the processors the tests may use, so that a machine is not
    // starved of the time its limit gives it.
    cpu_set_t usable;
    int processors = sched_getaffinity(0, sizeof(usable), &usable) == 0 ? CPU_COUNT(&usable) : 1;
    unsigned workers = static_cast<unsigned>(std::max(1, processors / 2));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back([&] {
            for (size_t job = next++; job < jobs.size(); job = next++) jobs[job]();
        });
    }
    for (std::thread& thread : threads) thread.join();
}
