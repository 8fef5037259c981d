// How the beds watch the machines they boot (WatchMachine): a machine that
// never becomes ready is started twice and reported as a slow host; a ready
// one is ended after its limit without a sign, and one that signs on is not.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/blackbox/host_run.h"

namespace {

// The machine's signs: the lines it has written to `path` (0 until the first).
uint64_t Signs(const std::string& path) {
    std::string bytes = ReadFileBytes(path);
    return bytes == "<missing>" ? 0 : static_cast<uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

struct Watched {
    const char* what;
    const char* machine;  // a shell command; SIGNS names the file of its signs
    MachineEnd end;
    int starts;
};

TEST(MachineWatch, EndsAndReportsAsTheMachineBehaves) {
    const Watched kMachines[] = {
        {"a machine that ends by itself", "echo ready >>SIGNS", MachineEnd::Ended, 1},
        {"a machine that never becomes ready", "sleep 30", MachineEnd::NeverReady, 2},
        {"a machine that becomes ready and then goes quiet", "echo ready >>SIGNS; sleep 30", MachineEnd::Quiet, 1},
        {"a machine that signs on within its limit until it ends",
         "for i in 1 2 3 4 5 6; do echo $i >>SIGNS; sleep 0.5; done", MachineEnd::Ended, 1},
    };
    for (const Watched& c : kMachines) {
        TemporaryDirectory directory;
        std::string signs = directory.path() + "/SIGNS";
        int starts = 0;
        MachineEnd end = WatchMachine(
            "cd " + Quoted(directory.path()) + " && " + c.machine, [&] { return Signs(signs); }, 1, 2,
            [&] {
                ++starts;
                return true;
            });
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(starts, c.starts) << c.what;
    }
}

}  // namespace
