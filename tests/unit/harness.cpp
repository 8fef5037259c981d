#include "tests/unit/harness.h"

#include <gtest/gtest.h>

#include "stamp/run_sequence.h"
#include "support/run/lifecycle.h"

int RunProgramOnSim() {
    return sim::Run([] { RunProgram(); });
}

int RunAfterStart(const std::function<void()>& body) {
    return sim::Run([&body] {
        PrepareRun();
        body();
    });
}

int ReportedNumber() {
    return ReportedNumberIn(sim::Current().standardOutput);
}

std::string ReportWithoutLocation(const std::string& output) {
    size_t at = output.find(" at address ");
    if (at == std::string::npos) return output;
    return output.substr(0, at + 12);
}

namespace {

// After every test: each fault it injected into the simulated DOS struck.
class UnfiredInjectionCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& unfired : sim::TakeUnfiredInjections()) {
            ADD_FAILURE() << "an injected fault never struck: " << unfired;
        }
    }
};

const bool kUnfiredInjectionCheckInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new UnfiredInjectionCheck);
    return true;
}();

}  // namespace
