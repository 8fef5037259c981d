// The existence probe on the simulated DOS.
#include "support/probe/file_exists.h"

#include <gtest/gtest.h>

#include "tests/sim/text_values.h"
#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

// The probe's answer, the same whatever the answer held before.
bool Probe(const std::string& name) {
    bool answers[2] = {true, false};
    for (bool& found : answers) RunAfterStart([&] { found = FileExists(ViewOf(name)); });
    EXPECT_EQ(answers[0], answers[1]) << name;
    return answers[0];
}

struct ProbeCase {
    const char* what;
    std::string name;
    bool found;
};

class ProbeAnswer : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeAnswer, IsFoundExactlyWhenTheFileOpensForReading) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\BBS\\FE.LOG", "x");
    sim::AddFile("C:\\READONLY.TXT", "x").readOnly = true;
    sim::AddFile("C:\\HELD.TXT", "x").heldBy = sim::File::Holder::DenyAll;
    EXPECT_EQ(Probe(GetParam().name), GetParam().found);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
    EXPECT_EQ(dos.standardOutput, "");
    EXPECT_EQ(ReportedNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProbeAnswer,
    testing::Values(ProbeCase{"Existing", "C:\\BBS\\FE.LOG", true}, ProbeCase{"LowerCaseRelative", "bbs/fe.log", true},
                    ProbeCase{"ReadOnly", "READONLY.TXT", true}, ProbeCase{"NulDevice", "NUL", true},
                    ProbeCase{"ConDeviceWithExtension", "C:\\BBS\\CON.TXT", true},
                    ProbeCase{"Missing", "C:\\BBS\\NONE.LOG", false},
                    ProbeCase{"MissingDirectory", "C:\\NONE\\FE.LOG", false}, ProbeCase{"Directory", "C:\\BBS", false},
                    ProbeCase{"Wildcard", "C:\\BBS\\*.LOG", false}, ProbeCase{"InvalidDrive", "Q:\\FE.LOG", false},
                    ProbeCase{"Empty", "", false}, ProbeCase{"LeadingSpaceKept", " BBS\\FE.LOG", false},
                    ProbeCase{"HeldWithSharingThatForbidsReading", "HELD.TXT", false}),
    CaseName());

TEST(FileExists, AnEmptyNameIsNotOpenedAtAll) {
    sim::Dos& dos = sim::Reset();
    EXPECT_FALSE(Probe(""));
    EXPECT_TRUE(dos.opens.empty());
}

TEST(FileExists, ANameIsProbedByItsFirst79Bytes) {
    sim::Dos& dos = sim::Reset();
    std::string directory = "C:\\" + std::string(8, 'D');
    std::string name79 = directory;
    while (name79.size() < 79 - 9) name79 += "\\" + std::string(8, 'D');
    name79 += "\\" + std::string(79 - name79.size() - 1, 'F');
    ASSERT_EQ(name79.size(), 79u);
    sim::AddFile(name79, "x");

    EXPECT_TRUE(Probe(name79));
    EXPECT_EQ(dos.opens.back(), name79 + " 40");
    EXPECT_TRUE(Probe(name79 + "EXTRA.AND.MORE"));
    EXPECT_EQ(dos.opens.back(), name79 + " 40");
    EXPECT_FALSE(Probe(name79.substr(0, 78)));
}

TEST(FileExists, OpensDenyNoneFromDos3AndInCompatibilityModeBefore) {
    for (auto [major, mode] : {std::pair{2, " 00"}, std::pair{3, " 40"}, std::pair{5, " 40"}}) {
        sim::Dos& dos = sim::Reset();
        dos.version = {static_cast<uint8_t>(major), 11};
        sim::AddFile("C:\\FE.LOG", "x");
        EXPECT_TRUE(Probe("FE.LOG"));
        EXPECT_EQ(dos.opens.back(), std::string("FE.LOG") + mode);
    }
}

TEST(FileExists, ACriticalErrorIsNotFoundWithoutAReportAndTheVectorIsPutBack) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\FE.LOG", "x");
    sim::AddFile("A:\\FE.LOG", "x");
    dos.injections.push_back({sim::Service::OpenFile, 1, true, 0x02, false});
    bool first = true;
    bool second = false;
    DosVector before{};
    DosVector after{};
    int serviceWrites = 0;
    int status = RunAfterStart([&] {
        before = dos.vectors[0x24];
        serviceWrites = dos.vectorServiceWrites24h;
        first = FileExists(ViewOf("A:\\FE.LOG"));
        after = dos.vectors[0x24];
        second = FileExists(ViewOf("C:\\FE.LOG"));
    });
    EXPECT_EQ(status, -1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second) << "each probe starts with the mark cleared";
    EXPECT_EQ(after.segment, before.segment);
    EXPECT_EQ(after.offset, before.offset);
    EXPECT_EQ(dos.vectorServiceWrites24h, serviceWrites) << "the probe writes the vector table directly";
    EXPECT_EQ(dos.vectorTableWrites24h, 4);
    EXPECT_EQ(dos.standardOutput, "");
    EXPECT_EQ(ReportedNumber(), 0);
}

// A DOS may finish the open once the handler has answered "ignore": the
// file is not found all the same, and its handle is not left open.
TEST(FileExists, AnOpenThatSucceedsAfterACriticalErrorIsNotFound) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\FE.LOG", "x");
    sim::Injection struck{sim::Service::OpenFile, 1, true, 0x02, false};
    struck.doneAfterIgnore = true;
    dos.injections.push_back(struck);
    bool flag = true;
    EXPECT_EQ(RunAfterStart([&] { flag = FileExists(ViewOf("FE.LOG")); }), -1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(FileExists, TheProbesOwnHandlerIsInPlaceDuringTheOpen) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\FE.LOG", "x");
    // A critical error under the run's handler would end the run; the probe
    // must have its own in place by then.
    dos.injections.push_back({sim::Service::OpenFile, 1, true, 0x0C, false});
    bool flag = true;
    EXPECT_EQ(RunAfterStart([&] { flag = FileExists(ViewOf("FE.LOG")); }), -1);
    EXPECT_FALSE(flag);
}

}  // namespace
