// The full-name builder over names: drive, current directory, upper case,
// "." and "..", the 8.3 cut, forbidden bytes, wildcards and the length bound.
#include "support/files/full_name.h"

#include <gtest/gtest.h>

#include "tests/sim/text_values.h"
#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

struct NameCase {
    const char* what;
    std::string name;
    std::string currentDirectory;  // of drive C:, the current drive
    std::string full;              // or the error number, as "#64"
};

std::string Build(const NameCase& c) {
    sim::Dos& dos = sim::Reset();
    dos.currentDirectory['C'] = c.currentDirectory;
    dos.currentDirectory['D'] = "DATA";
    std::string result;
    RunAfterStart([&] {
        FullName full{OsNameRoom(0), 0};
        TextView name = ViewOf(c.name);
        uint16_t error = BuildFullName(name, full);
        result = error != 0 ? "#" + std::to_string(error) : std::string(full.bytes, full.length);
        if (error == 0) {
            EXPECT_EQ(full.bytes[full.length], 0);
        }
    });
    return result;
}

class FullNameBuilder : public testing::TestWithParam<NameCase> {};

TEST_P(FullNameBuilder, BuildsTheNameDosIsAskedToOpen) {
    EXPECT_EQ(Build(GetParam()), GetParam().full);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FullNameBuilder,
    testing::Values(
        NameCase{"DotDotRemovesAComponent", "d:\\bbs\\..\\log\\x.log", "", "D:\\LOG\\X.LOG"},
        NameCase{"RelativeToCurrentDirectory", "x.log", "BBS\\LOGS", "C:\\BBS\\LOGS\\X.LOG"},
        NameCase{"RelativeAtTheRoot", "x.log", "", "C:\\X.LOG"},
        NameCase{"DriveRelative", "d:x.log", "", "D:\\DATA\\X.LOG"},
        NameCase{"DotDotTakesACurrentDirectoryComponent", "..\\x.log", "BBS\\LOGS", "C:\\BBS\\X.LOG"},
        NameCase{"DotRemoved", ".\\BBS\\.\\X", "", "C:\\BBS\\X"},
        NameCase{"DotDotBackToTheRoot", "C:\\BBS\\..", "", "C:\\"}, NameCase{"DotAtTheRoot", ".", "", "C:\\"},
        NameCase{"SlashesStayAsTyped", "c:/bbs/x.log", "", "C:/BBS/X.LOG"},
        NameCase{"LongNameCut", "VERYLONGNAME", "", "C:\\VERYLONG.NAM"},
        NameCase{"InsertedDotAndTypedDot", "LOGFILE12.LOG", "", "#64"},
        NameCase{"LongExtensionCut", "file.abcdef", "", "C:\\FILE.ABC"}, NameCase{"TwoDots", "a.b.c", "", "#64"},
        NameCase{"TrailingDotKept", "name.", "", "C:\\NAME."},
        NameCase{"WildcardInLastComponent", "C:\\BBS\\*.LOG", "", "#64"},
        NameCase{"QuestionMarkInLastComponent", "FE?.LOG", "", "#64"},
        NameCase{"WildcardLeftLastByDot", "C:\\BBS\\*.LOG\\.", "", "#64"},
        NameCase{"WildcardInEarlierComponentCopied", "C:\\B?S\\X.LOG", "", "C:\\B?S\\X.LOG"},
        NameCase{"ForbiddenByte", "C:\\BBS\\X<Y.LOG", "", "#64"},
        NameCase{"ControlByte", "C:\\BBS\\X\tY.LOG", "", "#64"}, NameCase{"DotDotAtTheRoot", "C:\\..\\X", "", "#64"},
        NameCase{"RelativeDotDotAtTheRoot", "..\\X", "", "#64"}, NameCase{"ThreeDots", "...\\X", "", "#64"},
        NameCase{"LeadingDot", ".profile", "", "#64"}, NameCase{"InvalidDrive", "Q:\\X.LOG", "", "#68"},
        NameCase{"DigitAsDrive", "1:X.LOG", "", "#68"}, NameCase{"Empty", "", "", "#52"},
        NameCase{"HighBytesCopied", "C:\\\x81\xe9.LOG", "", "C:\\\x81\xe9.LOG"},
        NameCase{"Past129",
                 [] {
                     std::string n = "C:";
                     for (int i = 0; i < 14; ++i) n += "\\DDDDDDDD";
                     return n + "\\X";
                 }(),
                 "", "#64"},
        // One that cannot go into a full name cannot be read into it.
        NameCase{"CurrentDirectoryPast129", "X", std::string(64, 'D') + "\\" + std::string(64, 'E'), "#68"}),
    CaseName());

TEST(FullNameBuilder, NamesOfExactly129CharactersAreBuiltAndLongerOnesAreNot) {
    std::string name = "C:";
    while (name.size() + 9 <= 129) name += "\\DDDDDDDD";
    name += "\\" + std::string(129 - name.size() - 1, 'F');
    ASSERT_EQ(name.size(), 129u);
    EXPECT_EQ(Build({"", name, "", ""}), name);
    EXPECT_EQ(Build({"", name + "F", "", ""}), "#64");
}

TEST(FullNameBuilder, ACurrentDirectoryDosCannotReportIsError68) {
    sim::Dos& dos = sim::Reset();
    dos.injections.push_back({sim::Service::GetCurrentDirectory, 1, false, 0, false, 0x0F, 0x0F});
    uint16_t error = 0;
    RunAfterStart([&] {
        FullName full{OsNameRoom(0), 0};
        error = BuildFullName(Literal("X.LOG"), full);
    });
    EXPECT_EQ(error, 68);
}

}  // namespace
