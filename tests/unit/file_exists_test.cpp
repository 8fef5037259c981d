// The existence probe on the simulated DOS.
#include "support/file_exists.h"

#include <gtest/gtest.h>

#include "tests/sim/text_values.h"
#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

// The probe's answer, with whatever the flag held before.
int16_t Probe(const std::string& name) {
    int16_t flag = 12345;
    RunAfterStart([&] { FileExists(ViewOf(name), flag); });
    return flag;
}

struct ProbeCase {
    const char* what;
    std::string name;
    int16_t flag;
};

class ProbeAnswer : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeAnswer, IsMinusOneExactlyWhenTheFileOpensForReading) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\BBS\\FE.LOG", "x");
    sim::AddFile("C:\\READONLY.TXT", "x").readOnly = true;
    sim::AddFile("C:\\HELD.TXT", "x").heldByAnotherProgram = true;
    EXPECT_EQ(Probe(GetParam().name), GetParam().flag);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
    EXPECT_EQ(dos.standardOutput, "");
    EXPECT_EQ(ReportedNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProbeAnswer,
    testing::Values(ProbeCase{"Existing", "C:\\BBS\\FE.LOG", -1}, ProbeCase{"LowerCaseRelative", "bbs/fe.log", -1},
                    ProbeCase{"ReadOnly", "READONLY.TXT", -1}, ProbeCase{"NulDevice", "NUL", -1},
                    ProbeCase{"ConDeviceWithExtension", "C:\\BBS\\CON.TXT", -1},
                    ProbeCase{"Missing", "C:\\BBS\\NONE.LOG", 0}, ProbeCase{"MissingDirectory", "C:\\NONE\\FE.LOG", 0},
                    ProbeCase{"Directory", "C:\\BBS", 0}, ProbeCase{"Wildcard", "C:\\BBS\\*.LOG", 0},
                    ProbeCase{"InvalidDrive", "Q:\\FE.LOG", 0}, ProbeCase{"Empty", "", 0},
                    ProbeCase{"LeadingSpaceKept", " BBS\\FE.LOG", 0},
                    ProbeCase{"HeldWithSharingThatForbidsReading", "HELD.TXT", 0}),
    CaseName());

TEST(FileExists, AnEmptyNameIsNotOpenedAtAll) {
    sim::Dos& dos = sim::Reset();
    EXPECT_EQ(Probe(""), 0);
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

    EXPECT_EQ(Probe(name79), -1);
    EXPECT_EQ(dos.opens.back(), name79 + " 40");
    EXPECT_EQ(Probe(name79 + "EXTRA.AND.MORE"), -1);
    EXPECT_EQ(dos.opens.back(), name79 + " 40");
    EXPECT_EQ(Probe(name79.substr(0, 78)), 0);
}

TEST(FileExists, OpensDenyNoneFromDos3AndInCompatibilityModeBefore) {
    for (auto [major, mode] : {std::pair{2, " 00"}, std::pair{3, " 40"}, std::pair{5, " 40"}}) {
        sim::Dos& dos = sim::Reset();
        dos.version = {static_cast<uint8_t>(major), 11};
        sim::AddFile("C:\\FE.LOG", "x");
        EXPECT_EQ(Probe("FE.LOG"), -1);
        EXPECT_EQ(dos.opens.back(), std::string("FE.LOG") + mode);
    }
}

TEST(FileExists, ACriticalErrorIsNotFoundWithoutAReportAndTheVectorIsPutBack) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\FE.LOG", "x");
    sim::AddFile("A:\\FE.LOG", "x");
    dos.injections.push_back({sim::Service::OpenFile, 1, true, 0x02, false});
    int16_t first = 1;
    int16_t second = 1;
    DosVector before{};
    DosVector after{};
    int serviceWrites = 0;
    int status = RunAfterStart([&] {
        before = dos.vectors[0x24];
        serviceWrites = dos.vectorServiceWrites24h;
        FileExists(ViewOf("A:\\FE.LOG"), first);
        after = dos.vectors[0x24];
        FileExists(ViewOf("C:\\FE.LOG"), second);
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -1) << "each probe starts with the mark cleared";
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
    int16_t flag = 1;
    EXPECT_EQ(RunAfterStart([&] { FileExists(ViewOf("FE.LOG"), flag); }), -1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(FileExists, TheProbesOwnHandlerIsInPlaceDuringTheOpen) {
    sim::Dos& dos = sim::Reset();
    sim::AddFile("C:\\FE.LOG", "x");
    // A critical error under the run's handler would end the run; the probe
    // must have its own in place by then.
    dos.injections.push_back({sim::Service::OpenFile, 1, true, 0x0C, false});
    int16_t flag = 1;
    EXPECT_EQ(RunAfterStart([&] { FileExists(ViewOf("FE.LOG"), flag); }), -1);
    EXPECT_EQ(flag, 0);
}

}  // namespace
