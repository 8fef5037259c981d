// The stamping on the simulated DOS: the batch file's first line gets " BBS"
// unless the marker stands in it from column 24 on, then the number, grouped
// AAA-BBB-CCCC when it has ten characters, or nothing when the number rule
// refuses it; the line, ended by CR LF, becomes the file's only line. (On the
// host a first line ended by LF or by the file's end keeps LF: the table's
// LINE cases, tests/cases/batch_line_cases.cpp.)
#include "stamp/batch_stamp.h"

#include <gtest/gtest.h>

#include "tests/cases/case_files.h"
#include "tests/shown.h"
#include "tests/sim/text_values.h"
#include "tests/unit/setups.h"

namespace {

using cases::At26;

// The batch file after a run that stamps `number` onto `batch` with
// `marker`.
std::string Stamped(const std::string& batch, const std::string& number, const std::string& marker = "BBS") {
    Arrangement setup{"stamped", At26("RING") + At26("NMBR = " + number), batch};
    setup.marker = marker;
    Outcome run = RunWith(setup, {});
    EXPECT_EQ(run.status, 0) << Shown(batch) << ", error " << run.error;
    return sim::FileBytes("C:\\BBSBATCH.BAT");
}

// Column 24 is where the marker begins to count: a line of 23 characters
// and the marker.
const std::string k23 = "D:\\BBS\\DOORS\\LAUNCH.EXE";

TEST(BatchStamp, TheMarkerCountsFromColumn24On) {
    struct Case {
        const char* what;
        std::string line;
        std::string marker;
        bool marked;
    };
    const Case kCases[] = {
        {"at column 24", k23 + "BBS", "BBS", true},
        {"at column 23", k23.substr(0, 22) + "BBS", "BBS", false},
        {"at column 23 and again later", k23.substr(0, 22) + "BBS /N2 BBS", "BBS", true},
        {"at the line's end, far on", k23 + std::string(300, ' ') + "BBS", "BBS", true},
        {"cut by the line's end", k23 + "BB", "BBS", false},
        {"in another case", k23 + " bbs", "BBS", false},
        {"a marker of several words", k23 + " /N2 NODE 2", "NODE 2", true},
        {"a short line", "GO BBS", "BBS", false},
        {"an empty marker, a line of 23 characters", k23, "", false},
        {"an empty marker, a line of 24 characters", k23 + "X", "", true},
        {"an empty line", "", "BBS", false},
    };
    for (const Case& c : kCases) {
        std::string expected = c.line + (c.marked ? "" : " BBS") + " 5550188\r\n";
        EXPECT_EQ(Shown(Stamped(c.line + "\r\n", "5550188", c.marker)), Shown(expected)) << c.what;
    }
}

TEST(BatchStamp, ANumberOfTenCharactersIsGroupedAndAnyOtherStandsAsItIs) {
    const std::pair<std::string, std::string> kNumbers[] = {
        {"5555550142", "555-555-0142"}, {"ABCDEFGHIJ", "ABC-DEF-GHIJ"},
        {"+5.5-50142", "+5.-5-5-0142"}, {"555555014", "555555014"},
        {"15555550142", "15555550142"}, {"P", "P"},
        {"555-0188", "555-0188"},       {"12345678901234567890", "12345678901234567890"},
    };
    for (const auto& [number, stamped] : kNumbers) {
        EXPECT_EQ(Stamped("GO\r\n", number), "GO BBS " + stamped + "\r\n") << number;
    }
}

// Whatever ended the first line, the DOS program ends the stamped line with
// CR LF, which every DOS shell reads, and drops every line after it; a
// Ctrl-Z ends a batch file's data.
TEST(BatchStamp, TheStampedLineEndsInCrLfAndIsTheFilesOnlyLine) {
    using namespace std::string_literals;
    const std::pair<const char*, std::string> kBatches[] = {
        {"CR LF", "GO /N2\r\nECHO 2\r\nECHO 3\r\n"},
        {"LF", "GO /N2\nECHO 2\n"},
        {"CR", "GO /N2\rECHO 2\r"},
        {"LF CR", "GO /N2\n\rECHO 2\n\r"},
        {"CR NUL LF", "GO /N2\r\0\nECHO 2\r\n"s},
        {"the file's end", "GO /N2"},
        {"a Ctrl-Z", "GO /N2\x1a\r\nECHO 2\r\n"},
    };
    for (const auto& [ending, batch] : kBatches) {
        EXPECT_EQ(Shown(Stamped(batch, "5550188")), Shown("GO /N2 BBS 5550188\r\n")) << "ended by " << ending;
    }
}

TEST(BatchStamp, ARefusedNumberLeavesTheLineEndingInASpace) {
    for (const char* number : {"555;0142", "-rf", ".5550188", "CON", "123456789012345678901"}) {
        EXPECT_EQ(Stamped("GO\r\n", number), "GO BBS \r\n") << number;
    }
}

NumberVerdict Judged(const std::string& number) {
    return JudgeNumber(ViewOf(number));
}

// The number rule, character by character: the digits, the ASCII letters,
// "+", "-" and "." pass, and no other byte does, wherever it stands.
TEST(NumberRule, RefusesEveryByteButDigitsLettersPlusMinusAndDot) {
    for (int c = 0; c < 256; ++c) {
        bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '+' ||
                       c == '-' || c == '.';
        NumberVerdict expected = allowed ? NumberVerdict::Number : NumberVerdict::ForeignCharacter;
        std::string byte(1, static_cast<char>(c));
        EXPECT_EQ(Judged("555" + byte + "0142"), expected) << "byte " << c << " inside";
        EXPECT_EQ(Judged("5550142" + byte), expected) << "byte " << c << " last";
    }
}

// A command takes a word beginning with - or . for an option or a path.
TEST(NumberRule, RefusesANumberBeginningWithMinusOrDot) {
    for (const char* number : {"-", "-5550142", "--rm", ".", "..", ".5550142", ".-"}) {
        EXPECT_EQ(Judged(number), NumberVerdict::OptionOrPath) << number;
    }
    for (const char* number : {"+5550142", "5-", "5.", "5550142.", "P-.", "O"}) {
        EXPECT_EQ(Judged(number), NumberVerdict::Number) << number;
    }
}

// DOS opens these names as devices in every directory, in any case and
// whatever follows a dot.
TEST(NumberRule, RefusesTheNamesDosOpensAsDevices) {
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"}) {
        std::string lower = device;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        for (const std::string& number : {std::string(device), lower, std::string(device) + ".TXT", lower + ".5550142",
                                          std::string(device) + "."}) {
            EXPECT_EQ(Judged(number), NumberVerdict::DeviceName) << number;
        }
    }
    for (const char* number : {"COM5", "COM0", "LPT4", "CONSOLE", "CO", "NULL", "LPT1X", "XCON", "AUX1.TXT"}) {
        EXPECT_EQ(Judged(number), NumberVerdict::Number) << number;
    }
}

}  // namespace
