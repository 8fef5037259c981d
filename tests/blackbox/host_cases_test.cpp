// The table of whole runs against the host program.
#include <gtest/gtest.h>

#include "tests/blackbox/host_run.h"

namespace {

class HostRun : public testing::TestWithParam<cases::RunCase> {};

TEST_P(HostRun, EndsAsTheCaseExpects) {
    const cases::RunCase& c = GetParam();
    TemporaryDirectory temporary;
    std::string directory = temporary.path() + "/" + c.name;
    LayOut(directory, c.files);

    RunResult result{};
    for (int run = 0; run < c.runs; ++run)
        result = RunIn(KESTRUM_BINARY, directory, Output::File, kRunSeconds, c.arguments);

    cases::ExpectHostCaseEnd(c, directory, std::to_string(result.status), result.Written(),
                             [&](const std::string& name) { return ReadFileBytes(directory + "/" + name); });
}

std::vector<cases::RunCase> HostCases() {
    std::vector<cases::RunCase> host;
    for (const cases::RunCase& c : cases::RunCases()) {
        if (c.where == cases::Where::Both || c.where == cases::Where::HostOnly) host.push_back(c);
    }
    return host;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostRun, testing::ValuesIn(HostCases()), cases::NameOfCase);

}  // namespace
