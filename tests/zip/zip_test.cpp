// The archives' writer against an unpacker written apart from it (CMake's,
// libarchive over zlib): every member comes back as it went in, whether the
// writer deflated or stored it, at many sizes down to none and over inputs
// that make long matches, far matches and none; and the headers hold
// nothing that changes from build to build.
#include <gtest/gtest.h>

#include <random>

#include "tests/blackbox/host_run.h"
#include "tools/zip/deflate.h"
#include "tools/zip/zip_archive.h"

namespace {

const DosDate kDate{2026, 12, 22};

uint32_t Read16(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

uint32_t Read32(const std::string& bytes, size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

struct Input {
    std::string name;
    std::string bytes;
};

std::vector<Input> Inputs() {
    std::mt19937 random(20261222);
    auto noise = [&random](size_t size, int alphabet) {
        std::string bytes;
        for (size_t i = 0; i < size; ++i) bytes += static_cast<char>(random() % static_cast<unsigned>(alphabet));
        return bytes;
    };
    std::vector<Input> inputs;
    for (size_t size : {0, 1, 2, 3, 4, 5, 7, 8, 9, 258, 259, 260, 1000, 32767, 32768, 32769, 70000}) {
        inputs.push_back({"random" + std::to_string(size), noise(size, 256)});
        inputs.push_back({"few" + std::to_string(size), noise(size, 3)});
        inputs.push_back({"same" + std::to_string(size), std::string(size, 'a')});
    }
    // Matches at every distance a distance code's extra bits reach, and
    // lengths across the length codes.
    for (size_t period : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 17, 33, 65, 129, 257, 258, 259, 1025, 4097, 16385, 32768}) {
        std::string unit = noise(period, 256);
        std::string bytes;
        while (bytes.size() < 3 * period + 600) bytes += unit;
        inputs.push_back({"period" + std::to_string(period), bytes});
    }
    std::string text;
    for (int line = 0; line < 2000; ++line) {
        text += "12-22-26 10:41:" + std::to_string(line % 60) + " [MDM]  NMBR = 555555" + std::to_string(line) + "\r\n";
    }
    inputs.push_back({"text", text});
    // A block of noise again at the window's end, and just beyond it, in a
    // filler that deflates well (so that deflating wins).
    std::string block = noise(300, 256);
    for (size_t distance : {32768, 32769}) {
        std::string filler;
        while (filler.size() < distance - block.size()) filler += "xy"[random() % 2];
        inputs.push_back({"apart" + std::to_string(distance), block + filler + block});
    }
    return inputs;
}

void PrintTo(const Input& input, std::ostream* out) {
    *out << input.name << " (" << input.bytes.size() << " bytes)";
}

class ZipMemberRoundTrip : public testing::TestWithParam<Input> {};

TEST_P(ZipMemberRoundTrip, ComesBackAsItWentIn) {
    const Input& input = GetParam();
    TemporaryDirectory temporary;
    std::string archive = ZipArchive({{"DIR/MEMBER.BIN", input.bytes}}, kDate);
    WriteFileBytes(temporary.path() + "/A.ZIP", archive);
    ASSERT_TRUE(Shell("cd " + Quoted(temporary.path()) + " && " + Quoted(KESTRUM_CMAKE) + " -E tar xf A.ZIP"));
    EXPECT_EQ(ReadFileBytes(temporary.path() + "/DIR/MEMBER.BIN"), input.bytes);

    // The local header: deflated exactly when that is smaller, the release's
    // date at midnight, the CRC, no extra field.
    ASSERT_EQ(Read32(archive, 0), 0x04034B50U);
    uint32_t method = Read16(archive, 8);
    uint32_t packed = Read32(archive, 18);
    EXPECT_EQ(method, Deflated(input.bytes).size() < input.bytes.size() ? 8U : 0U);
    EXPECT_EQ(packed, method == 8 ? Deflated(input.bytes).size() : input.bytes.size());
    EXPECT_EQ(Read16(archive, 10), 0U) << "time";
    EXPECT_EQ(Read16(archive, 12), ((2026U - 1980U) << 9) | (12U << 5) | 22U) << "date";
    EXPECT_EQ(Read32(archive, 14), Crc32(input.bytes));
    EXPECT_EQ(Read32(archive, 22), input.bytes.size());
    EXPECT_EQ(Read16(archive, 28), 0U) << "extra field";
}

INSTANTIATE_TEST_SUITE_P(Inputs, ZipMemberRoundTrip, testing::ValuesIn(Inputs()),
                         [](const testing::TestParamInfo<Input>& info) { return info.param.name; });

TEST(ZipArchive, HoldsItsMembersInOrderAndTheSameBytesEveryTime) {
    std::vector<ZipMember> members = {{"B.TXT", "second\r\n"}, {"A/C.TXT", std::string(5000, 'c')}, {"EMPTY", ""}};
    std::string archive = ZipArchive(members, kDate);
    EXPECT_EQ(ZipArchive(members, kDate), archive);
    TemporaryDirectory temporary;
    WriteFileBytes(temporary.path() + "/A.ZIP", archive);
    ASSERT_TRUE(Shell("cd " + Quoted(temporary.path()) + " && " + Quoted(KESTRUM_CMAKE) + " -E tar xf A.ZIP"));
    for (const ZipMember& member : members) {
        EXPECT_EQ(ReadFileBytes(temporary.path() + "/" + member.name), member.bytes) << member.name;
    }
    // The end record: three entries, the central directory's size and place.
    size_t end = archive.size() - 22;
    ASSERT_EQ(Read32(archive, end), 0x06054B50U);
    EXPECT_EQ(Read16(archive, end + 10), 3U);
    size_t directory = Read32(archive, end + 16);
    EXPECT_EQ(directory + Read32(archive, end + 12), end);
    std::vector<std::string> names;
    for (size_t at = directory; at < end; at += 46 + Read16(archive, at + 28)) {
        ASSERT_EQ(Read32(archive, at), 0x02014B50U);
        EXPECT_EQ(Read16(archive, at + 30), 0U) << "extra field";
        EXPECT_EQ(Read16(archive, at + 32), 0U) << "comment";
        names.push_back(archive.substr(at + 46, Read16(archive, at + 28)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"B.TXT", "A/C.TXT", "EMPTY"}));
}

TEST(Crc32, IsTheOneZipUses) {
    EXPECT_EQ(Crc32(""), 0U);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926U);
}

}  // namespace
