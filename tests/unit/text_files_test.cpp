// Text line files on the simulated DOS: opening, the write-out rules, the
// service devices and every row of the failure table, DOS 2 beside DOS 3 on.
#include "support/files/text_files.h"

#include <gtest/gtest.h>

#include "support/fail/error_numbers.h"
#include "tests/sim/text_values.h"
#include "tests/unit/harness.h"

namespace {

using case_names::operator<<;

Text Line;

// Lines for the runs that end in a report: the report leaves the run at once,
// past any object the run made, so what the lines are kept in outlives it.
const std::string kLine600(600, 'y');
const std::string kLine1000(1000, 'x');
const std::string kLine2000(2000, 'z');

sim::Dos& Fresh(DosVersion version = {5, 0}) {
    sim::Dos& dos = sim::Reset();
    dos.version = version;
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    sim::AddFile("C:\\IN.TXT", "line one\r\nline two\r\n");
    sim::AddFile("C:\\OUT.TXT", "old 1\r\nold 2\r\nold 3\r\n");
    sim::AddFile("C:\\RO.TXT", "read only\r\n").readOnly = true;
    sim::AddFile("C:\\HELD.TXT", "held\r\n").heldBy = sim::File::Holder::DenyAll;
    sim::AddFile("C:\\LOCKED.TXT", "locked\r\n").locked = true;
    sim::AddDirectory("C:\\DIR");
    return dos;
}

void Read(const char* name) {
    OpenFile(ViewOf(name), 1, OpenMode::ForReading);
}

void Write(const char* name) {
    OpenFile(ViewOf(name), 2, OpenMode::ForWriting);
}

struct FailureCase {
    std::string what;
    std::function<void(sim::Dos&)> setup;
    std::function<void()> steps;
    uint16_t error;
    DosVersion version = {5, 0};
    int handlesLeft = 0;  // a handle DOS refused to close stays open
};

class FailureTable : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureTable, EndsTheRunWithTheRowsNumber) {
    const FailureCase& row = GetParam();
    sim::Dos& dos = Fresh(row.version);
    if (row.setup) row.setup(dos);
    EXPECT_EQ(RunAfterStart(row.steps), 255);
    EXPECT_EQ(ReportedNumber(), row.error);
    EXPECT_EQ(dos.OpenFileHandles(), row.handlesLeft) << "every file is closed at the end";
    if (row.version.major < 3) {
        EXPECT_FALSE(dos.extendedErrorAsked);
    }
}

void Inject(sim::Dos& dos, sim::Service service, int call, uint16_t code, uint16_t extended) {
    dos.injections.push_back({service, call, false, 0, false, code, extended});
}

// The service's first call refused with `code`, 59h answering `extended`.
std::function<void(sim::Dos&)> Refuse(sim::Service service, uint16_t code, uint16_t extended) {
    return [=](sim::Dos& dos) { Inject(dos, service, 1, code, extended); };
}

// The service's next call refused with `code`: for a service the start of
// the run calls too.
void RefuseNext(sim::Service service, uint16_t code) {
    sim::Dos& dos = sim::Current();
    Inject(dos, service, dos.calls[service] + 1, code, code);
}

// The first write succeeds with only `count` bytes moved.
std::function<void(sim::Dos&)> ShortWrite(int count) {
    return [=](sim::Dos& dos) {
        sim::Injection injection{sim::Service::WriteFile, 1};
        injection.shortCount = count;
        dos.injections.push_back(injection);
    };
}

void OpenOneFileTooMany() {
    for (uint16_t number = 1; number <= kFileSlots + 1; ++number) {
        OpenFile(Literal("IN.TXT"), number, OpenMode::ForReading);
    }
}

// The service's first call struck by a critical error with `code`, on a disk.
std::function<void(sim::Dos&)> Strike(sim::Service service, uint8_t code) {
    return [=](sim::Dos& dos) { dos.injections.push_back({service, 1, true, code, false}); };
}

const DosVersion kDos2{2, 11};

// clang-format off
const std::vector<FailureCase> kFailureRows = {
    FailureCase{"OpenNumber0", nullptr, [] { OpenFile(Literal("IN.TXT"), 0, OpenMode::ForReading); }, 52},
    FailureCase{"OpenNumber256", nullptr, [] { OpenFile(Literal("IN.TXT"), 256, OpenMode::ForReading); }, 52},
    FailureCase{"ReadNumberNotOpen", nullptr, [] { ReadLine(7, Line); }, 52},
    FailureCase{"ReadNumber256", nullptr, [] { ReadLine(256, Line); }, 52},
    FailureCase{"WriteNumberNotOpen", nullptr, [] { WriteLine(7, Literal("x")); }, 52},
    FailureCase{"AtEndNumberNotOpen", nullptr, [] { AtEnd(7); }, 52},
    FailureCase{"EmptyName", nullptr, [] { Read(""); }, 52},
    FailureCase{"NumberAlreadyOpen", nullptr, [] { Read("IN.TXT"); OpenFile(Literal("OUT.TXT"), 1, OpenMode::ForReading); }, 55},
    FailureCase{"ReadWhileAnotherNumberWrites", nullptr, [] { Write("IN.TXT"); Read("c:\\in.txt"); }, 55},
    FailureCase{"WriteWhileAnotherNumberReads", nullptr, [] { Read("IN.TXT"); Write("IN.TXT"); }, 55},
    FailureCase{"BrokenName", nullptr, [] { Read("LOGFILE12.LOG"); }, 64},
    FailureCase{"InvalidDrive", nullptr, [] { Read("Q:IN.TXT"); }, 68},
    FailureCase{"ReadMissing", nullptr, [] { Read("NONE.TXT"); }, 53},
    FailureCase{"PathNotFound", nullptr, [] { Read("NODIR\\IN.TXT"); }, 76},
    FailureCase{"PathNotFoundForWriting", nullptr, [] { Write("NODIR\\IN.TXT"); }, 76},
    FailureCase{"TooManyOpenFiles", [](sim::Dos& dos) { dos.handleLimit = 0; }, [] { Read("IN.TXT"); }, 67},
    FailureCase{"SharingViolationReading", nullptr, [] { Read("HELD.TXT"); }, 70},
    FailureCase{"SharingViolationWriting", nullptr, [] { Write("HELD.TXT"); }, 70},
    FailureCase{"SharingViolationOnDos3", nullptr, [] { Write("HELD.TXT"); }, 70, {3, 30}},
    FailureCase{"LockViolationReported", Refuse(sim::Service::OpenFile, 5, 0x21), [] { Read("IN.TXT"); }, 70},
    FailureCase{"ReadOnlyForWriting", nullptr, [] { Write("RO.TXT"); }, 75},
    FailureCase{"DirectoryForReading", nullptr, [] { Read("DIR"); }, 75},
    FailureCase{"AccessDeniedOnDos2", Refuse(sim::Service::OpenFile, 5, 0x20), [] { Read("IN.TXT"); }, 75, kDos2},
    FailureCase{"OtherOpenRefusalReading", Refuse(sim::Service::OpenFile, 0x0C, 0x0C), [] { Read("IN.TXT"); }, 53},
    FailureCase{"OtherOpenRefusalWriting", Refuse(sim::Service::OpenFile, 0x0C, 0x0C), [] { Write("OUT.TXT"); }, 67},
    FailureCase{"CreateNoDirectoryEntry", Refuse(sim::Service::CreateFile, 5, 0x52), [] { Write("NEW.TXT"); }, 67},
    FailureCase{"CreateAccessDeniedOnDos2", Refuse(sim::Service::CreateFile, 5, 5), [] { Write("NEW.TXT"); }, 67, kDos2},
    FailureCase{"CreateAccessDenied", Refuse(sim::Service::CreateFile, 5, 5), [] { Write("NEW.TXT"); }, 75},
    FailureCase{"CreateOtherRefusal", Refuse(sim::Service::CreateFile, 4, 4), [] { Write("NEW.TXT"); }, 67},
    FailureCase{"NoRecordLeft", nullptr, OpenOneFileTooMany, 7},
    FailureCase{"KeyboardForWriting", nullptr, [] { Write("kybd:"); }, 54},
    FailureCase{"ScreenForReading", nullptr, [] { Read("SCRN:"); }, 54},
    FailureCase{"ConsoleForReading", nullptr, [] { Read("cons:x"); }, 54},
    FailureCase{"Com1", nullptr, [] { Read("COM1:"); }, 80},
    FailureCase{"Com2ForWriting", nullptr, [] { Write("com2:9600"); }, 80},
    FailureCase{"Lpt3", nullptr, [] { Write("LPT3:"); }, 80},
    FailureCase{"Pipe", nullptr, [] { Read("PIPE:"); }, 80},
    FailureCase{"RawModeRefused", Refuse(sim::Service::SetDeviceInformation, 0x0D, 0x0D), [] { Read("NUL"); }, 57},
    FailureCase{"EndlessDevice", [](sim::Dos& dos) { dos.nulReadsWithoutEnd = true; }, [] { Read("NUL"); ReadLine(1, Line); }, 5},
    FailureCase{"EndlessDeviceEndTest", [](sim::Dos& dos) { dos.nulReadsWithoutEnd = true; }, [] { Read("NUL"); while (!AtEnd(1)) ReadLine(1, Line); }, 5},
    FailureCase{"ReadPastEnd", nullptr, [] { Read("IN.TXT"); for (int i = 0; i < 3; ++i) ReadLine(1, Line); }, 62},
    FailureCase{"ReadOnAFileForWriting", nullptr, [] { Write("OUT.TXT"); ReadLine(2, Line); }, 62},
    FailureCase{"AtEndOnAFileForWriting", nullptr, [] { Write("OUT.TXT"); AtEnd(2); }, 54},
    FailureCase{"WriteOnAFileForReading", nullptr, [] { Read("IN.TXT"); WriteLine(1, Literal("x")); }, 54},
    FailureCase{"ReadLockViolation", nullptr, [] { Read("LOCKED.TXT"); AtEnd(1); }, 70},
    FailureCase{"ReadRefusedOnDos2", Refuse(sim::Service::ReadFile, 5, 0x21), [] { Read("IN.TXT"); AtEnd(1); }, 75, kDos2},
    FailureCase{"ReadRefused", Refuse(sim::Service::ReadFile, 5, 5), [] { Read("IN.TXT"); AtEnd(1); }, 75},
    FailureCase{"ReadRefusedOnADevice", Refuse(sim::Service::ReadFile, 5, 0x20), [] { Read("CON"); AtEnd(1); }, 57},
    FailureCase{"WriteLockViolation", nullptr, [] { Write("LOCKED.TXT"); CloseFile(2); }, 70},
    FailureCase{"CloseRefused", Refuse(sim::Service::CloseFile, 6, 6), [] { Read("IN.TXT"); CloseFile(1); }, 75, {5, 0}, 1},
    FailureCase{"DiskFull", [](sim::Dos& dos) { dos.diskFree = 100; }, [] { Write("NEW.TXT"); WriteLine(2, ViewOf(kLine1000)); }, 61},
    FailureCase{"ShortWriteOnADevice", ShortWrite(1), [] { Write("NUL"); WriteLine(2, Literal("abc")); }, 57},
    FailureCase{"MoveToEndRefused", Refuse(sim::Service::MoveToEnd, 1, 1), [] { Write("OUT.TXT"); CloseFile(2); }, 63},
    FailureCase{"WriteProtectedDiskAtClose", Strike(sim::Service::WriteFile, 0x00), [] { Write("OUT.TXT"); WriteLine(2, Literal("x")); CloseFile(2); }, 70},
    FailureCase{"CloseOfTheNewFileStruck", Strike(sim::Service::CloseFile, 0x02), [] { Write("NEW.TXT"); }, 71},
    FailureCase{"DriveNotReadyAtTheDriveCheck", Strike(sim::Service::GetDiskSpace, 0x02), [] { Read("A:IN.TXT"); }, 71},
    // A file made to be written that is still missing when it is opened:
    // no directory entry to be had.
    FailureCase{"WriteOpenStillMissingAfterItsCreation", [](sim::Dos& dos) { Inject(dos, sim::Service::OpenFile, 2, 2, 2); }, [] { Write("NEW.TXT"); }, 67},
    FailureCase{"DeviceInformationRefused", nullptr, [] { RefuseNext(sim::Service::GetDeviceInformation, 6); Read("IN.TXT"); }, 75},
};
// clang-format on

// The rows as DOS 3.30 and 4.00 give them: the extended error is asked
// there, as from DOS 3 on, and the numbers are those of DOS 5.
std::vector<FailureCase> OnDos3And4(const std::vector<FailureCase>& rows) {
    std::vector<FailureCase> later;
    for (const FailureCase& row : rows) {
        if (row.version.major != 5) continue;
        for (DosVersion version : {DosVersion{3, 30}, DosVersion{4, 0}}) {
            FailureCase copy = row;
            copy.what += version.major == 3 ? "OnDos330" : "OnDos400";
            copy.version = version;
            later.push_back(copy);
        }
    }
    return later;
}

INSTANTIATE_TEST_SUITE_P(Rows, FailureTable, testing::ValuesIn(kFailureRows), CaseName());
INSTANTIATE_TEST_SUITE_P(RowsOnDos3And4, FailureTable, testing::ValuesIn(OnDos3And4(kFailureRows)), CaseName());

std::string Bytes(const char* name) {
    return sim::FileBytes(std::string("C:\\") + name);
}

TEST(LineWriter, WritesEachLineWithCrLfAndNothingElse) {
    struct {
        std::string line;
        std::string bytes;
    } cases[] = {{"abc", "abc\r\n"},
                 {"", "\r\n"},
                 {std::string(1000, 'x'), std::string(1000, 'x') + "\r\n"},
                 {"a\rb\nc\x1a", "a\rb\nc\x1a\r\n"}};
    for (const auto& c : cases) {
        Fresh();
        EXPECT_EQ(RunAfterStart([&] {
                      Write("OUT.TXT");
                      WriteLine(2, ViewOf(c.line));
                      CloseFile(2);
                  }),
                  -1);
        EXPECT_EQ(Bytes("OUT.TXT"), c.bytes);
    }
}

TEST(LineWriter, AnExistingFileIsEmptiedOnlyAtItsFirstWriteOut) {
    sim::Dos& dos = Fresh();
    std::string beforeWriteOut;
    std::string afterWriteOut;
    RunAfterStart([&] {
        Write("OUT.TXT");
        WriteLine(2, Literal("new"));
        beforeWriteOut = Bytes("OUT.TXT");
        WriteLine(2, ViewOf(kLine600));
        afterWriteOut = Bytes("OUT.TXT");
        CloseFile(2);
    });
    EXPECT_EQ(beforeWriteOut, "old 1\r\nold 2\r\nold 3\r\n");
    EXPECT_EQ(afterWriteOut, "new\r\n" + std::string(507, 'y'));
    EXPECT_EQ(Bytes("OUT.TXT"), "new\r\n" + std::string(600, 'y') + "\r\n");
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(LineWriter, ALongRemainderAfterAWriteOutGoesOutInOnePiece) {
    sim::Dos& dos = Fresh();
    RunAfterStart([&] {
        Write("OUT.TXT");
        WriteLine(2, ViewOf(kLine2000));
        CloseFile(2);
    });
    EXPECT_EQ(Bytes("OUT.TXT"), std::string(2000, 'z') + "\r\n");
    // The cut, the first block, the remainder of 1488 bytes, and CR LF at close.
    EXPECT_EQ(dos.calls[sim::Service::WriteFile], 4);
}

TEST(LineWriter, AFileOpenedForWritingAndClosedEmptyIsLeftEmpty) {
    Fresh();
    RunAfterStart([] {
        Write("OUT.TXT");
        CloseFile(2);
    });
    EXPECT_EQ(Bytes("OUT.TXT"), "");
}

// The trial run's rewrite: every refusal an opening to write meets, and
// nothing written, cut or made.
TEST(RewriteWithLine, ATrialEndsAsTheOpeningWouldAndLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        uint16_t error;  // 0: the run goes on
    } cases[] = {{"OUT.TXT", 0},    {"NEW.TXT", 0}, {"SCRN:", 0},  {"RO.TXT", 75}, {"HELD.TXT", 70},
                 {"LOCKED.TXT", 0}, {"DIR", 75},    {"KYBD:", 54}, {"LPT1:", 80},  {"NODIR\\X.TXT", 76}};
    for (const Case& c : cases) {
        sim::Dos& dos = Fresh();
        std::map<std::string, sim::File> before = dos.files;
        EXPECT_EQ(
            RunAfterStart([&] { RewriteWithLine(ViewOf(c.name), 2, Literal("stamped"), LineEnding::CrLf, false); }),
            c.error == 0 ? -1 : 255)
            << c.name;
        EXPECT_EQ(ReportedNumber(), c.error) << c.name;
        EXPECT_EQ(dos.calls[sim::Service::WriteFile], 0) << c.name;
        EXPECT_EQ(dos.calls[sim::Service::CreateFile], 0) << c.name;
        EXPECT_EQ(dos.OpenFileHandles(), 0) << c.name;
        ASSERT_EQ(dos.files.size(), before.size()) << c.name;
        for (const auto& [name, file] : before) EXPECT_EQ(dos.files[name].bytes, file.bytes) << c.name;
    }
}

// What a character device delivers counts towards one line's 32,767 bytes,
// the NULs a line drops included, so that a device without end ends a run.
TEST(TextFiles, ADeviceDeliversAtMost32767Bytes) {
    for (size_t size : {32767u, 32768u}) {
        sim::Dos& dos = Fresh();
        dos.standardInput = std::string(size / 2, '\0') + std::string(size - size / 2, 'x');
        size_t length = 0;
        int status = RunAfterStart([&] {
            Read("CON");
            while (!AtEnd(1)) ReadLine(1, Line);
            length = View(Line).length;
        });
        if (size == 32767) {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(length, size - size / 2);
        } else {
            EXPECT_EQ(status, 255);
            EXPECT_EQ(ReportedNumber(), 5);
        }
    }
}

TEST(LineWriter, AMissingFileIsCreated) {
    Fresh();
    RunAfterStart([] {
        Write("new.txt");
        WriteLine(2, Literal("made"));
        CloseFile(2);
    });
    EXPECT_EQ(Bytes("NEW.TXT"), "made\r\n");
}

// With every record taken, the opening would fail with 7 after the file was
// made: it is not made.
TEST(LineWriter, AMissingFileIsNotMadeWhenNoRecordIsLeftForIt) {
    sim::Dos& dos = Fresh();
    EXPECT_EQ(RunAfterStart([] {
                  // Every number but 2, which Write takes.
                  for (uint16_t number = 3; number < kFileSlots + 3; ++number) {
                      OpenFile(Literal("IN.TXT"), number, OpenMode::ForReading);
                  }
                  Write("new.txt");
              }),
              255);
    EXPECT_EQ(ReportedNumber(), kErrorNoFileRecord);
    EXPECT_EQ(Bytes("NEW.TXT"), "<missing>");
    EXPECT_EQ(dos.calls[sim::Service::CreateFile], 0);
}

TEST(LineWriter, AFullDiskKeepsWhatWasWrittenAndClosesTheFileFirst) {
    sim::Dos& dos = Fresh();
    dos.diskFree = 100;
    RunAfterStart([] {
        Write("NEW.TXT");
        WriteLine(2, ViewOf(kLine1000));
    });
    EXPECT_EQ(ReportedNumber(), 61);
    EXPECT_EQ(Bytes("NEW.TXT"), std::string(100, 'x'));
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(LineWriter, AFailedWriteOutAtCloseClosesTheFileBeforeTheReport) {
    sim::Dos& dos = Fresh();
    Inject(dos, sim::Service::WriteFile, 1, 5, 5);
    RunAfterStart([] {
        Write("OUT.TXT");
        WriteLine(2, Literal("x"));
        CloseFile(2);
    });
    EXPECT_EQ(ReportedNumber(), 75);
    EXPECT_EQ(dos.calls[sim::Service::WriteFile], 1) << "the closed file is not written again at the end";
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(LineWriter, ServiceDevicesWriteToStandardOutput) {
    sim::Dos& dos = Fresh();
    RunAfterStart([] {
        OpenFile(Literal("SCRN:"), 1, OpenMode::ForWriting);
        WriteLine(1, Literal("to the screen\x1a"));
        CloseFile(1);
        OpenFile(Literal("cons:"), 1, OpenMode::ForWriting);
        WriteLine(1, Literal("to the \x1a"
                             "console"));
        CloseFile(1);
    });
    EXPECT_EQ(dos.standardOutput, "to the screen\r\nto the console\r\n");
    EXPECT_EQ(dos.calls[sim::Service::CloseFile], 0) << "service devices own no handle";
}

TEST(TextFiles, NamesThatOnlyLookLikeDevicesAreFiles) {
    sim::Dos& dos = Fresh();
    sim::AddFile("C:\\COM1", "a com file\r\n");
    sim::AddFile("C:\\KYBDX", "x\r\n");
    std::string first;
    RunAfterStart([&] {
        Read("COM1");
        ReadLine(1, Line);
        first = std::string(reinterpret_cast<const char*>(View(Line).bytes), View(Line).length);
        CloseFile(1);
        Read("KYBDX");
        CloseFile(1);
    });
    EXPECT_EQ(first, "a com file");
    EXPECT_EQ(ReportedNumber(), 0);
    EXPECT_EQ(dos.OpenFileHandles(), 0);
}

TEST(TextFiles, TheSameFileMayBeReadUnderSeveralNumbers) {
    Fresh();
    EXPECT_EQ(RunAfterStart([] {
                  Read("IN.TXT");
                  OpenFile(Literal("c:\\IN.TXT"), 2, OpenMode::ForReading);
                  CloseFile(1);
                  CloseFile(2);
                  CloseFile(3);  // not open: nothing happens
                  CloseFile(300);
              }),
              -1);
    EXPECT_EQ(ReportedNumber(), 0);
}

}  // namespace
