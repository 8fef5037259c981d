// The line reader over byte strings: line ends, NUL, Ctrl-Z, long lines and
// the buffer's edges, each read the way the log scan reads (the end test
// before every read).
#include <gtest/gtest.h>

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/file_blocks.h"
#include "support/files/text_files.h"
#include "tests/sim/text_values.h"
#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

Text Line;

struct Reading {
    std::vector<std::string> lines;
    std::vector<LineEnd> ends;  // what ended each line
    int status;                 // -1: every line read; 255: a report
    bool endAfterLast;          // AtEnd answered true after the last line
};

Reading ReadAll(FileKind kind = FileKind::Text) {
    Reading reading{{}, {}, 0, false};
    reading.status = RunAfterStart([&] {
        OpenFile(Literal("IN.TXT"), 1, OpenMode::ForReading, kind);
        while (!AtEnd(1)) {
            reading.ends.push_back(ReadLine(1, Line));
            reading.lines.push_back(StringOf(Line));
        }
        reading.endAfterLast = true;
        ReadLine(1, Line);
    });
    return reading;
}

Reading ReadBytes(const std::string& bytes, FileKind kind = FileKind::Text, uint16_t blockSize = 512) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    dos.diskReadBlockSize = blockSize;
    sim::AddFile("C:\\IN.TXT", bytes);
    return ReadAll(kind);
}

struct LineCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    // As the log reads it, where a Ctrl-Z is dropped: the same unless given.
    std::vector<std::string> logLines = {"<as lines>"};
};

class LineReader : public testing::TestWithParam<LineCase> {};

// Each case in blocks of 512 bytes, and of a few bytes, so that every line
// end and run meets a block's edge.
TEST_P(LineReader, GathersLinesByTheLineEndRules) {
    const LineCase& c = GetParam();
    for (FileKind kind : {FileKind::Text, FileKind::Log}) {
        const std::vector<std::string>& expected =
            kind == FileKind::Log && c.logLines != std::vector<std::string>{"<as lines>"} ? c.logLines : c.lines;
        for (uint16_t block : {512, 1, 2, 3, 5}) {
            Reading reading = ReadBytes(c.bytes, kind, block);
            EXPECT_EQ(reading.lines, expected)
                << (kind == FileKind::Log ? "Ctrl-Z dropped" : "Ctrl-Z ends") << ", blocks of " << block;
            EXPECT_TRUE(reading.endAfterLast);
            // The read after the end fails with 62.
            EXPECT_EQ(reading.status, 255);
            EXPECT_EQ(ReportedNumber(), kErrorInputPastEnd);
        }
    }
}

using std::string_literals::operator""s;

INSTANTIATE_TEST_SUITE_P(
    ByteStrings, LineReader,
    testing::Values(
        LineCase{"Empty", "", {}}, LineCase{"CrLf", "abc\r\ndef\r\n", {"abc", "def"}},
        LineCase{"LastLineWithoutEnd", "abc\r\ndef", {"abc", "def"}}, LineCase{"CrAlone", "abc\rdef\r", {"abc", "def"}},
        LineCase{"LfAlone", "abc\ndef\n", {"abc", "def"}}, LineCase{"LfThenCrLf", "abc\ndef\r\n", {"abc", "def"}},
        LineCase{"CrCrLf", "abc\r\r\nx", {"abc", "", "x"}},
        LineCase{"LfCrIsTwoEnds", "abc\n\rdef\r\n", {"abc", "", "def"}}, LineCase{"LfLf", "a\n\nb\n", {"a", "", "b"}},
        LineCase{"CrLfLf", "a\r\n\nb\r\n", {"a", "", "b"}}, LineCase{"NulDropped", "ab\0c\r\n"s, {"abc"}},
        LineCase{"CrNulLfIsOneEnd", "abc\r\0\0\nx"s, {"abc", "x"}},
        LineCase{"NulAfterCrBeginsNextLine", "abc\r\0x"s, {"abc", "x"}},
        LineCase{"NulsAfterLastLine", "abc\r\n\0\0\0"s, {"abc"}}, LineCase{"NulsAlone", "\0\0\0"s, {}},
        LineCase{"LongNulRunInLine", "ab" + std::string(2000, '\0') + "cd\r\nx", {"abcd", "x"}},
        LineCase{"LongNulRunBetweenCrAndLf", "ab\r" + std::string(2000, '\0') + "\ncd", {"ab", "cd"}},
        LineCase{"CtrlZAfterLine",
                 "abc\r\n\x1a"
                 "def\r\n",
                 {"abc"},
                 {"abc", "def"}},
        LineCase{"CtrlZInLine",
                 "ab\x1a"
                 "cd",
                 {"ab"},
                 {"abcd"}},
        LineCase{"CtrlZFirst",
                 "\x1a"
                 "abc",
                 {},
                 {"abc"}},
        LineCase{"CtrlZBetweenCrAndLf",
                 "ab\r\x1a"
                 "\ncd",
                 {"ab"},
                 {"ab", "cd"}},
        LineCase{"CtrlZAndNulsAtTheEnd", "ab\r\n\x1a\0\x1a\0"s, {"ab"}, {"ab"}},
        LineCase{"SpacesAndTabsKept", " \tabc\t \r\n", {" \tabc\t "}},
        LineCase{"ControlBytesKept", "a\x01\x1b\x7f\xff\r\n", {"a\x01\x1b\x7f\xff"}},
        LineCase{"Line600", std::string(600, 'x') + "\r\nend", {std::string(600, 'x'), "end"}},
        LineCase{"CrLfAcrossBlockEdge", std::string(511, 'a') + "\r\nb", {std::string(511, 'a'), "b"}},
        LineCase{"CrAtBlockEdgeThenOther", std::string(511, 'a') + "\rb", {std::string(511, 'a'), "b"}},
        LineCase{"LfCrAcrossBlockEdge", std::string(511, 'a') + "\n\rb\r", {std::string(511, 'a'), "", "b"}},
        LineCase{"CtrlZInSecondBlock",
                 std::string(700, 'a') + "\x1a" + "zz",
                 {std::string(700, 'a')},
                 {std::string(700, 'a') + "zz"}},
        LineCase{"Line32767",
                 std::string(32767, 'x') + "\r\n" + std::string(32767, 'y'),
                 {std::string(32767, 'x'), std::string(32767, 'y')}}),
    CaseName());

// What ended each line, for the stamping to write the line back so.
TEST(LineReader, TellsWhatEndedEachLine) {
    Reading reading = ReadBytes("a\r\nb\nc\rd\r\0\ne"s);
    EXPECT_EQ(reading.lines, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(reading.ends, (std::vector<LineEnd>{LineEnd::CrLf, LineEnd::LineFeed, LineEnd::CarriageReturn,
                                                  LineEnd::CrLf, LineEnd::None}));
}

TEST(LineReader, ALineOnePastTheLimitIsError5) {
    Reading reading = ReadBytes(std::string(32768, 'x') + "\r\n");
    EXPECT_EQ(reading.status, 255);
    EXPECT_EQ(ReportedNumber(), kErrorTextTooLong);
    EXPECT_TRUE(reading.lines.empty());
}

TEST(LineReader, ALineThatDoesNotFitTheMemoryLeftIsError14) {
    static Text Fillers[2];
    static const std::string filler((kTextMemorySize - 1000) / 2, 'f');
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    sim::AddFile("C:\\IN.TXT", std::string(999, 'x') + "\r\n" + std::string(1001, 'y') + "\r\n");
    std::vector<std::string> lines;
    int status = RunAfterStart([&] {
        for (Text& text : Fillers) {
            Assign(text, ViewOf(filler));
        }
        OpenFile(Literal("IN.TXT"), 1, OpenMode::ForReading);
        ReadLine(1, Line);
        lines.push_back(StringOf(Line));
        ReadLine(1, Line);
    });
    EXPECT_EQ(status, 255);
    EXPECT_EQ(ReportedNumber(), kErrorTextMemoryFull);
    EXPECT_EQ(lines, std::vector<std::string>{std::string(999, 'x')});
}

TEST(LineReader, ACharacterDeviceIsReadWithCtrlZAsAnOrdinaryByte) {
    sim::Dos& dos = sim::Reset();
    dos.standardInput =
        "ab\x1a"
        "cd\r\nx";
    std::vector<std::string> lines;
    RunAfterStart([&] {
        OpenFile(Literal("CON"), 1, OpenMode::ForReading);
        while (!AtEnd(1)) {
            ReadLine(1, Line);
            lines.push_back(StringOf(Line));
        }
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\x1a"
                                               "cd",
                                               "x"}));
    EXPECT_EQ(dos.calls[sim::Service::SetDeviceInformation], 1) << "switched to raw mode";
}

TEST(LineReader, TheKeyboardIsNotReadBeyondACarriageReturn) {
    sim::Dos& dos = sim::Reset();
    dos.standardInput = "abc\r\ndef\r";
    std::vector<std::string> lines;
    RunAfterStart([&] {
        OpenFile(Literal("kybd:anything"), 1, OpenMode::ForReading);
        ReadLine(1, Line);
        lines.push_back(StringOf(Line));
        ReadLine(1, Line);
        lines.push_back(StringOf(Line));
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"abc", ""}));
}

TEST(LineReader, NulGivesNoDataAtAll) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    bool atEnd = false;
    RunAfterStart([&] {
        OpenFile(Literal("C:\\ANY\\NUL.LOG"), 1, OpenMode::ForReading);
        atEnd = AtEnd(1);
    });
    EXPECT_TRUE(atEnd);
}

}  // namespace

namespace {

// The lines a trial run passes over are counted as the reader counts them,
// up to a line's start or to the end of the dropped bytes after it, where
// the reader leaves a line it gathered.
TEST(PassedLines, CountAsTheReaderCountsThem) {
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t to;
        uint32_t lines;
    };
    const std::string kRun(600, '\0');
    const Case kCases[] = {
        {"CR LF, CR and LF", "a\r\nb\rc\nd\n", 9, 4},
        {"CR, dropped bytes, LF: one line end", "a\r" + kRun + "\nb\n", 2 + 600 + 1, 1},
        {"dropped bytes before an empty line, up to the run's start", "a\r" + kRun + "\rb\n", 2, 1},
        {"dropped bytes before an empty line, up to the run's end", "a\r" + kRun + "\rb\n", 2 + 600, 1},
        {"nothing between the ends", "a\r\nb\n", 0, 0},
    };
    for (const Case& c : kCases) {
        for (uint16_t blockSize : {3, 512}) {
            sim::Dos& dos = sim::Reset();
            dos.diskReadBlockSize = blockSize;
            sim::AddFile("C:\\IN.TXT", c.bytes);
            uint32_t counted = 0;
            int status = RunAfterStart([&] {
                OpenFile(Literal("IN.TXT"), 1, OpenMode::ForReading, FileKind::Log);
                NameLinesInReports(1, Literal("IN.TXT"));
                OpenFileRecord* file = FileToPassOver(1);
                ASSERT_NE(file, nullptr);
                CountLinesPassed(*file, 0, c.to);
                counted = LinesRead(1);
                // The reader stays where it stood: the first line is read next.
                ReadLine(1, Line);
                EXPECT_EQ(StringOf(Line), "a") << c.what;
            });
            EXPECT_EQ(status, -1) << c.what;
            EXPECT_EQ(counted, c.lines) << c.what << " in blocks of " << blockSize;
        }
    }
}

}  // namespace
