// A DOS device named as the log or as the batch file, under DOSBox: each
// case in a DOSBox of its own, ended after its time limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <memory>

#include "tests/blackbox/host_run.h"
#include "tests/dos/device_cases.h"
#include "tests/dos/dosbox_session.h"

namespace {

struct DeviceRun {
    TemporaryDirectory folder;
    std::string root = folder.path() + "/C";
    DosBoxRun run;
};

// Every case's DOSBox, run the first time a case's end is asked for.
const std::map<std::string, std::unique_ptr<DeviceRun>>& DeviceRuns() {
    static const std::map<std::string, std::unique_ptr<DeviceRun>> runs = [] {
        std::map<std::string, std::unique_ptr<DeviceRun>> made;
        std::vector<std::function<void()>> jobs;
        for (const DeviceCase& c : DeviceCases()) {
            DeviceRun& run = *(made[c.name] = std::make_unique<DeviceRun>());
            mkdir(run.root.c_str(), 0755);
            mkdir((run.root + "/RESULTS").c_str(), 0755);
            WriteFileBytes(run.root + "/KESTRUM.COM", ReadFileBytes(KESTRUM_COM));
            std::string batch;
            Line(batch, "@echo off");
            AddDeviceCase(batch, run.root, c, Interpreter::DosBox);
            int seconds = DeviceSeconds(c.dosBox, 60);
            jobs.push_back(
                [&run, batch, seconds] { run.run = RunDosBox(run.folder.path(), run.root, batch, seconds); });
        }
        RunFewAtOnce(jobs);
        return made;
    }();
    return runs;
}

class DosDevice : public testing::TestWithParam<DeviceCase> {};

TEST_P(DosDevice, EndsAsDosBoxGivesWithinItsLimit) {
    const DeviceCase& c = GetParam();
    const DeviceRun& run = *DeviceRuns().at(c.name);
    SCOPED_TRACE(run.run.problem);
    if (run.run.slowHost) GTEST_SKIP() << run.run.problem;
    if (c.dosBox.status != kStillReading) {
        ASSERT_TRUE(run.run.ended);
    }
    ExpectDeviceEnd(c, c.dosBox, [&](const std::string& dosName) {
        std::string path = run.root + "/" + dosName;
        for (char& ch : path) {
            if (ch == '\\') ch = '/';
        }
        return ReadFileBytes(path);
    });
}

INSTANTIATE_TEST_SUITE_P(Devices, DosDevice, testing::ValuesIn(DeviceCases()),
                         [](const testing::TestParamInfo<DeviceCase>& info) { return info.param.name; });

}  // namespace
