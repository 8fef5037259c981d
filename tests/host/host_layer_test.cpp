// The host layer's answers to the C library's failures: each call it makes can
// be failed with an errno on demand, so the mapping onto DOS's replies (a
// refusal with its code, a critical error with its code, a retry, a short
// count) is tested where it is made, and whole runs show what the user sees.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/posix/host.h"
#include "platform/posix/host_calls.h"
#include "stamp/run_sequence.h"
#include "support/dos/dos_facts.h"
#include "support/dos/os.h"
#include "tests/blackbox/host_run.h"
#include "tests/case_name.h"
#include "tests/cases/run_cases.h"

namespace {

using case_names::operator<<;

enum class Call {
    Open,
    Read,
    Write,
    Close,
    Lseek,
    Ftruncate,
    Flock,
    Statvfs,
    Getcwd,
    Stat,
    Fstat,
    Lstat,
    Opendir,
    Fsync,
    Unlink,
    Rename,
    Chmod,
};

// The `nth` call of its kind on a file whose name ends in `file` (any file
// when empty) fails with `error`; or, with a `signal`, the process gets that
// signal just before the call, which then goes on.
struct LibraryFault {
    Call call;
    int error;
    const char* file;
    int nth = 1;
    int signal = 0;
    int calls = 1;  // the calls it strikes, from the nth on
};

LibraryFault Planned{Call::Open, 0, "", 0};
int Made;  // calls of the planned kind on the planned file
bool Fired;
std::map<int, std::string> NameOfDescriptor;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Strikes(Call call, const std::string& name) {
    if (Planned.nth == 0 || Planned.call != call || !EndsWith(name, Planned.file)) return false;
    ++Made;
    if (Made < Planned.nth || Made >= Planned.nth + Planned.calls) return false;
    Fired = true;
    if (Planned.signal != 0) {
        raise(Planned.signal);
        return false;
    }
    errno = Planned.error;
    return true;
}

bool StrikesOn(Call call, int fd) {
    auto found = NameOfDescriptor.find(fd);
    return Strikes(call, found == NameOfDescriptor.end() ? std::string() : found->second);
}

int Open(const char* path, int flags, mode_t mode) {
    if (Strikes(Call::Open, path)) return -1;
    int fd = kLibraryCalls.open(path, flags, mode);
    if (fd >= 0) NameOfDescriptor[fd] = path;
    return fd;
}
ssize_t Read(int fd, void* bytes, size_t count) {
    return StrikesOn(Call::Read, fd) ? -1 : kLibraryCalls.read(fd, bytes, count);
}
ssize_t Write(int fd, const void* bytes, size_t count) {
    return StrikesOn(Call::Write, fd) ? -1 : kLibraryCalls.write(fd, bytes, count);
}
int Close(int fd) {
    if (StrikesOn(Call::Close, fd)) return -1;
    NameOfDescriptor.erase(fd);
    return kLibraryCalls.close(fd);
}
off_t Lseek(int fd, off_t offset, int whence) {
    return StrikesOn(Call::Lseek, fd) ? -1 : kLibraryCalls.lseek(fd, offset, whence);
}
int Ftruncate(int fd, off_t length) {
    return StrikesOn(Call::Ftruncate, fd) ? -1 : kLibraryCalls.ftruncate(fd, length);
}
int Flock(int fd, int operation) {
    return StrikesOn(Call::Flock, fd) ? -1 : kLibraryCalls.flock(fd, operation);
}
// What statvfs answers instead of the disk's own figures, when set.
const struct statvfs* DiskAnswer = nullptr;

int Statvfs(const char* path, struct statvfs* status) {
    if (Strikes(Call::Statvfs, path)) return -1;
    if (DiskAnswer == nullptr) return kLibraryCalls.statvfs(path, status);
    *status = *DiskAnswer;
    return 0;
}
char* Getcwd(char* path, size_t size) {
    return Strikes(Call::Getcwd, "") ? nullptr : kLibraryCalls.getcwd(path, size);
}
int Stat(const char* path, struct stat* status) {
    return Strikes(Call::Stat, path) ? -1 : kLibraryCalls.stat(path, status);
}
int Fstat(int fd, struct stat* status) {
    return StrikesOn(Call::Fstat, fd) ? -1 : kLibraryCalls.fstat(fd, status);
}
int Lstat(const char* path, struct stat* status) {
    return Strikes(Call::Lstat, path) ? -1 : kLibraryCalls.lstat(path, status);
}
DIR* Opendir(const char* path) {
    return Strikes(Call::Opendir, path) ? nullptr : kLibraryCalls.opendir(path);
}
int Fsync(int fd) {
    return StrikesOn(Call::Fsync, fd) ? -1 : kLibraryCalls.fsync(fd);
}
int Unlink(const char* path) {
    return Strikes(Call::Unlink, path) ? -1 : kLibraryCalls.unlink(path);
}
int Rename(const char* path, const char* newPath) {
    return Strikes(Call::Rename, path) ? -1 : kLibraryCalls.rename(path, newPath);
}
int Chmod(const char* path, mode_t mode) {
    return Strikes(Call::Chmod, path) ? -1 : kLibraryCalls.chmod(path, mode);
}

void Plan(const LibraryFault& fault) {
    Planned = fault;
    Made = 0;
    Fired = false;
    NameOfDescriptor.clear();
    Host = kLibraryCalls;
    Host.open = Open;
    Host.read = Read;
    Host.write = Write;
    Host.close = Close;
    Host.lseek = Lseek;
    Host.ftruncate = Ftruncate;
    Host.flock = Flock;
    Host.statvfs = Statvfs;
    Host.getcwd = Getcwd;
    Host.stat = Stat;
    Host.fstat = Fstat;
    Host.lstat = Lstat;
    Host.opendir = Opendir;
    Host.fsync = Fsync;
    Host.unlink = Unlink;
    Host.rename = Rename;
    Host.chmod = Chmod;
}

const char* NameOf(Call call) {
    static const char* const kNames[] = {"open",    "read",    "write",  "close",  "lseek", "ftruncate",
                                         "flock",   "statvfs", "getcwd", "stat",   "fstat", "lstat",
                                         "opendir", "fsync",   "unlink", "rename", "chmod"};
    return kNames[static_cast<int>(call)];
}

// What one OS service gave, reduced to what the core looks at.
struct Answer {
    bool failed;
    bool abandoned;
    uint16_t value;  // the DOS error code when failed, the result otherwise
    uint8_t criticalCode;
    uint16_t extended;  // what 59h reports after it
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
    return out << (a.abandoned ? "abandoned"
                   : a.failed  ? "refused"
                               : "done")
               << ", value " << a.value << ", critical code " << int(a.criticalCode) << ", extended " << a.extended;
}

constexpr Answer Done(uint16_t value) {
    return {false, false, value, 0, 0};
}
constexpr Answer Refused(uint16_t code, uint16_t extended) {
    return {true, false, code, 0, extended};
}
constexpr Answer Struck(uint8_t code) {
    return {false, true, 0, code, CriticalExtendedError(code)};
}

// The service under test, run in a directory holding IN.TXT ("1234").
struct LayerCase {
    const char* what;
    LibraryFault fault;
    Answer (*service)();
    Answer expected;
};

Answer AnswerOf(const DosReply& reply) {
    uint16_t extended = reply.failed || reply.abandoned ? OsGetExtendedError() : 0;
    return {reply.failed, reply.abandoned, reply.failed || !reply.abandoned ? reply.value : uint16_t{0},
            reply.critical.code, extended};
}

uint16_t OpenIn(uint8_t mode) {
    LibraryFault planned = Planned;
    Planned.nth = 0;  // the opening itself is not under test
    DosReply opened = OsOpenFile("IN.TXT", mode);
    Planned = planned;
    return opened.value;
}

Answer ReadFour() {
    uint16_t handle = OpenIn(kOpenForReading);
    uint8_t bytes[8];
    return AnswerOf(OsReadFile(handle, bytes, 8));
}
Answer WriteFour() {
    uint16_t handle = OpenIn(kOpenForWriting);
    return AnswerOf(OsWriteFile(handle, reinterpret_cast<const uint8_t*>("abcd"), 4));
}
Answer Cut() {
    return AnswerOf(OsWriteFile(OpenIn(kOpenForWriting), nullptr, 0));
}
Answer OpenToRead() {
    return AnswerOf(OsOpenFile("IN.TXT", kOpenForReading));
}
Answer OpenToWrite() {
    return AnswerOf(OsOpenFile("IN.TXT", kOpenForWriting));
}
Answer Create() {
    return AnswerOf(OsCreateFile("NEW.TXT", 0));
}
Answer CloseIt() {
    return AnswerOf(OsCloseFile(OpenIn(kOpenForReading)));
}
Answer MoveToEnd() {
    uint32_t end;
    return AnswerOf(OsMoveToEnd(OpenIn(kOpenForReading), end));
}
Answer MoveTo() {
    return AnswerOf(OsMoveTo(OpenIn(kOpenForReading), 2));
}
Answer DiskSpace() {
    ::DiskSpace space;
    DosReply reply = OsGetDiskSpace("C:\\IN.TXT", space);
    return {reply.failed, reply.abandoned, reply.value == 0xFFFF ? uint16_t{0xFFFF} : uint16_t{1}, 0, 0};
}
Answer DeviceInformation() {
    return AnswerOf(OsGetDeviceInformation(OpenIn(kOpenForReading)));
}
Answer CurrentDirectory() {
    char directory[4096];
    return AnswerOf(OsGetCurrentDirectory(3, directory, sizeof(directory)));
}

class HostLayer : public testing::TestWithParam<LayerCase> {
  protected:
    void SetUp() override {
        WriteFileBytes(directory_.path() + "/IN.TXT", "1234");
        ASSERT_EQ(chdir(directory_.path().c_str()), 0);
        OsSetVector(kCriticalErrorInterrupt, OsHandlerEntry(ProgramHandler::CriticalError));
    }
    void TearDown() override {
        Host = kLibraryCalls;
        for (auto& [fd, name] : NameOfDescriptor) kLibraryCalls.close(fd);
        ASSERT_EQ(chdir("/"), 0);
    }
    TemporaryDirectory directory_;
};

TEST_P(HostLayer, AnswersTheFailureAsDosWould) {
    const LayerCase& c = GetParam();
    Plan(c.fault);
    Answer answer = c.service();
    EXPECT_TRUE(Fired) << NameOf(c.fault.call) << " was not called as planned";
    EXPECT_EQ(answer, c.expected) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Errno, HostLayer, testing::Values(
    LayerCase{"ReadEioIsACriticalDiskError",        {Call::Read, EIO, "IN.TXT"},        ReadFour,         Struck(0x0C)},
    LayerCase{"ReadNoMediumIsADriveNotReady",       {Call::Read, ENOMEDIUM, "IN.TXT"},  ReadFour,         Struck(0x02)},
    LayerCase{"ReadInterruptedIsTriedAgain",        {Call::Read, EINTR, "IN.TXT"},      ReadFour,         Done(4)},
    LayerCase{"WriteNoSpaceIsAShortCount",          {Call::Write, ENOSPC, "IN.TXT"},    WriteFour,        Done(0)},
    LayerCase{"WriteQuotaSpentIsAShortCount",       {Call::Write, EDQUOT, "IN.TXT"},    WriteFour,        Done(0)},
    LayerCase{"WriteInterruptedIsTriedAgain",       {Call::Write, EINTR, "IN.TXT"},     WriteFour,        Done(4)},
    LayerCase{"WriteEioIsACriticalDiskError",       {Call::Write, EIO, "IN.TXT"},       WriteFour,        Struck(0x0C)},
    LayerCase{"WriteReadOnlyFileSystemIsProtected", {Call::Write, EROFS, "IN.TXT"},     WriteFour,        Struck(0x00)},
    LayerCase{"CutReadOnlyFileSystemIsProtected",   {Call::Ftruncate, EROFS, "IN.TXT"}, Cut,              Struck(0x00)},
    LayerCase{"CutEioIsACriticalDiskError",         {Call::Ftruncate, EIO, "IN.TXT"},   Cut,              Struck(0x0C)},
    LayerCase{"OpenNoMediumIsADriveNotReady",       {Call::Open, ENOMEDIUM, "IN.TXT"},  OpenToRead,       Struck(0x02)},
    LayerCase{"OpenReadOnlyFileSystemIsProtected",  {Call::Open, EROFS, "IN.TXT"},      OpenToWrite,      Struck(0x00)},
    LayerCase{"OpenRefusedIsAccessDenied",          {Call::Open, EACCES, "IN.TXT"},     OpenToRead,       Refused(5, 5)},
    LayerCase{"OpenInterruptedIsAGeneralFailure",   {Call::Open, EINTR, "IN.TXT"},      OpenToRead,       Refused(0x1F, 0x1F)},
    LayerCase{"LockHeldIsASharingViolation",        {Call::Flock, EWOULDBLOCK, "IN.TXT"}, OpenToWrite,    Refused(5, 0x20)},
    LayerCase{"LockEioIsACriticalDiskError",        {Call::Flock, EIO, "IN.TXT"},       OpenToWrite,      Struck(0x0C)},
    LayerCase{"CreateNoSpaceIsNoDirectoryEntry",    {Call::Open, ENOSPC, "NEW.TXT"},    Create,           Refused(5, 0x52)},
    LayerCase{"CreateReadOnlyFileSystemIsProtected",{Call::Open, EROFS, "NEW.TXT"},     Create,           Struck(0x00)},
    LayerCase{"CloseEioIsACriticalDiskError",       {Call::Close, EIO, "IN.TXT"},       CloseIt,          Struck(0x0C)},
    LayerCase{"CloseInterruptedIsDone",             {Call::Close, EINTR, "IN.TXT"},     CloseIt,          Done(0)},
    LayerCase{"MoveToEndOnAPipeIsDoneAtZero",       {Call::Lseek, ESPIPE, "IN.TXT"},    MoveToEnd,        Done(0)},
    LayerCase{"MoveToEndEioIsACriticalDiskError",   {Call::Lseek, EIO, "IN.TXT"},       MoveToEnd,        Struck(0x0C)},
    LayerCase{"MoveToOnAPipeIsAGeneralFailure",     {Call::Lseek, ESPIPE, "IN.TXT"},    MoveTo,           Refused(0x1F, 0x1F)},
    LayerCase{"DiskSpaceEioCannotAnswer",           {Call::Statvfs, EIO, "IN.TXT"},     DiskSpace,        Done(0xFFFF)},
    LayerCase{"CurrentDirectoryRefusedIsRefused",   {Call::Getcwd, EACCES, ""},         CurrentDirectory, Refused(5, 5)},
    LayerCase{"CurrentDirectoryEioIsCritical",      {Call::Getcwd, EIO, ""},            CurrentDirectory, Struck(0x0C)},
    LayerCase{"OpenStatEioIsACriticalDiskError",    {Call::Stat, EIO, "IN.TXT"},        OpenToRead,       Struck(0x0C)},
    LayerCase{"OpenStatMissingIsFileNotFound",      {Call::Stat, ENOENT, "IN.TXT"},     OpenToRead,       Refused(2, 2)},
    LayerCase{"DeviceInformationFstatEio",          {Call::Fstat, EIO, "IN.TXT"},       DeviceInformation, Struck(0x0C)}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.what); });
// clang-format on

// The room a user may fill: a file system keeps blocks for root that others
// cannot take, and the disk-room check counts only what is left to them.
int ReportingReservedBlocks(const char*, struct statvfs* status) {
    *status = {};
    status->f_frsize = 4096;
    status->f_bfree = 5000;
    status->f_bavail = 40;
    return 0;
}

TEST(HostDisk, FreeClustersAreTheBlocksLeftToUsers) {
    Host = kLibraryCalls;
    Host.statvfs = ReportingReservedBlocks;
    ::DiskSpace space;
    DosReply reply = OsGetDiskSpace("C:\\", space);
    Host = kLibraryCalls;
    EXPECT_FALSE(reply.failed);
    EXPECT_EQ(space.sectorsPerCluster, 8);
    EXPECT_EQ(space.bytesPerSector, 512);
    EXPECT_EQ(space.freeClusters, 40);
}

// DOS names on the host: a device name with any extension is the device;
// a name without an exact match takes the first of its case variants in byte
// order, whatever order the directory lists them in.
TEST(HostNames, DevicesTakeAnyExtensionAndCaseVariantsTheFirstInByteOrder) {
    TemporaryDirectory directory;
    for (const char* name : {"fe.LOG", "FE.log", "Fe.Log"}) WriteFileBytes(directory.path() + "/" + name, name);
    mkdir((directory.path() + "/sub").c_str(), 0755);
    struct Case {
        std::string name;
        HostNameKind kind;
        std::string path;  // below the directory, for a file
    } cases[] = {{"CON", HostNameKind::ConsoleDevice, ""},       {"con.txt", HostNameKind::ConsoleDevice, ""},
                 {"SUB\\NUL.LOG", HostNameKind::NullDevice, ""}, {"CONSOLE", HostNameKind::File, "/CONSOLE"},
                 {"FE.LOG", HostNameKind::File, "/FE.log"},      {"fe.log", HostNameKind::File, "/FE.log"}};
    for (const Case& c : cases) {
        HostName host;
        uint16_t error = ResolveDosName(("C:" + directory.path() + "/" + c.name).c_str(), host);
        EXPECT_EQ(host.kind, c.kind) << c.name;
        if (c.kind == HostNameKind::File) {
            EXPECT_EQ(std::string(host.path), directory.path() + c.path) << c.name;
            EXPECT_EQ(error, c.path == "/CONSOLE" ? kDosFileNotFound : 0) << c.name;
        }
    }
}

// Whole runs of the program in a child process with one C library call
// failing: the status, what standard error shows and the batch file.
struct FaultedRun {
    const char* what;
    LibraryFault fault;
    int status;
    int error;  // the number the report gives, or 0 for none
    const char* batch;
    // After a report, what the host's words for the cause name ("{}" is the
    // run's directory) and say; without one, what standard error shows.
    const char* errors = "";
    const char* log = "FE.LOG";  // as KESTRUM.CFG names it
    const char* word = nullptr;  // a switch the run is given
};

// What a missing KESTRUM.CFG shows when standard error is a file.
constexpr char kConfigurationMissing[] = "\aConfig file not found!  Check your setup!.\n";
constexpr char kLogMissing[] = "\aTarvex log file not found!  Check your KESTRUM.CFG file!\n";
// What a run that a signal ends before it changed a file shows.
constexpr char kInterrupted[] = "Interrupted before the batch file was written: nothing was stamped.\n";

constexpr char kBatch[] = "GO\r\n";
// The new file a rewrite writes beside the batch file.
constexpr char kNewFile[] = "BATCH.BAT.kestrum-new";
constexpr char kStamped[] = "GO BBS 555-555-0142\r\n";

class HostRunWithAFault : public testing::TestWithParam<FaultedRun> {};

// What a whole run in a child process left: its status, what it wrote to
// standard output and standard error, and the batch file.
struct ChildRun {
    std::string status;
    std::string output;
    std::string errors;
    std::string batch;
    std::string directory;  // where it ran, since removed
};

ChildRun RunInChild(const LibraryFault& fault, const std::string& batch, const char* log = "FE.LOG",
                    const char* word = nullptr) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", std::string(log) + "\r\nBATCH.BAT\r\nBBS\r\n");
    WriteFileBytes(path + "/FE.LOG",
                   std::string(25, '.') + "RING\r\n" + std::string(25, '.') + "NMBR = 5555550142\r\n");
    WriteFileBytes(path + "/BATCH.BAT", batch);
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int output = open((path + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errors = open((path + "/errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int input = open("/dev/null", O_RDONLY);
        if (output < 0 || errors < 0 || input < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0 || dup2(input, 0) < 0 ||
            chdir(path.c_str()) != 0) {
            _exit(126);
        }
        char name[] = "kestrum";
        char* arguments[] = {name, const_cast<char*>(word), nullptr};
        HoldArguments(word != nullptr ? 2 : 1, arguments);
        Plan(fault);
        RunProgram();
        _exit(127);
    }
    std::string status = std::to_string(WaitFor(child));
    return {status, ReadFileBytes(path + "/out"), ReadFileBytes(path + "/errors"), ReadFileBytes(path + "/BATCH.BAT"),
            path};
}

TEST_P(HostRunWithAFault, EndsAsTheUserExpects) {
    const FaultedRun& c = GetParam();
    ChildRun run = RunInChild(c.fault, kBatch, c.log, c.word);
    std::string cause = c.errors;
    size_t directory = cause.find("{}");
    if (directory != std::string::npos) cause.replace(directory, 2, run.directory);
    cases::ExpectEnd(c.what, c.status, c.error != 0 ? HostReport(c.error, cause) : cause, run.status, run.errors);
    // A trial run shows its rows up to where it ended.
    if (c.word == nullptr) {
        EXPECT_EQ(run.output, "") << c.what;
    }
    EXPECT_EQ(run.batch, c.batch) << c.what;
}

// The room check on the host's figures, in clusters of 4,096 bytes: free
// blocks past what DOS can count are as many as it can count, not a count
// that wrapped round, and a line the host ends with LF alone needs one byte
// for it, so that a line that fills the file's last cluster exactly fits.
TEST(HostDisk, TheRoomCheckCountsAsTheHostWrites) {
    const std::string kStampedEnd = " BBS 555-555-0142";
    struct Case {
        const char* what;
        unsigned long freeBlocks;
        std::string batch;
        int status;
        bool stamps;
    };
    const Case kCases[] = {
        {"a large disk: the stamped line crosses into a cluster more", 0x10000, std::string(4090, 'x') + "\r\n", 0,
         true},
        {"a full disk: the line and its LF fill the file's cluster", 0, std::string(4096 - 18, 'x') + "\n", 0, true},
        {"a full disk: the line and its LF need a cluster more", 0, std::string(4096 - 17, 'x') + "\n", 255, false},
    };
    for (const Case& c : kCases) {
        struct statvfs disk = {};
        disk.f_frsize = 4096;
        disk.f_bfree = c.freeBlocks;
        disk.f_bavail = c.freeBlocks;
        DiskAnswer = &disk;
        ChildRun run = RunInChild({Call::Open, 0, "", 0}, c.batch);
        DiskAnswer = nullptr;
        std::string ending = c.batch.substr(c.batch.find_first_of("\r\n"));
        std::string line = c.batch.substr(0, c.batch.size() - ending.size());
        cases::ExpectEnd(c.what, c.status, c.stamps ? "" : HostReport(61), run.status, run.errors);
        EXPECT_EQ(run.batch, c.stamps ? line + kStampedEnd + ending : c.batch) << c.what;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Errno, HostRunWithAFault, testing::Values(
    FaultedRun{"LogReadEio",               {Call::Read, EIO, "FE.LOG"},          255, 57, kBatch, "{}/FE.LOG: Input/output error"},
    FaultedRun{"LogOpenNoMedium",          {Call::Open, ENOMEDIUM, "FE.LOG", 2}, 255, 71, kBatch, "{}/FE.LOG: No medium found"},
    FaultedRun{"BatchOpenReadOnlySystem",  {Call::Open, EROFS, "BATCH.BAT", 3},  255, 70, kBatch, "{}/BATCH.BAT: Read-only file system"},
    FaultedRun{"BatchLockedByAnother",     {Call::Flock, EWOULDBLOCK, "BATCH.BAT"}, 255, 70, kBatch,
               "{}/BATCH.BAT: held locked by another process"},
    // The stamped line goes to a new file beside the batch file, which then
    // takes its place: until it has, the batch file is as it was.
    FaultedRun{"NewFileWriteEio",          {Call::Write, EIO, kNewFile},         255, 57, kBatch, "{}/BATCH.BAT.kestrum-new: Input/output error"},
    FaultedRun{"NewFileWriteNoSpace",      {Call::Write, ENOSPC, kNewFile},      255, 61, kBatch,
               "{}/BATCH.BAT.kestrum-new: No space left on device"},
    FaultedRun{"NewFileWriteInterrupted",  {Call::Write, EINTR, kNewFile},       0,   0,  kStamped},
    FaultedRun{"NewFileSyncEio",           {Call::Fsync, EIO, kNewFile},         255, 57, kBatch, "{}/BATCH.BAT.kestrum-new: Input/output error"},
    FaultedRun{"NewFileModeRefused",       {Call::Chmod, EPERM, kNewFile},       255, 75, kBatch,
               "{}/BATCH.BAT.kestrum-new: Operation not permitted"},
    FaultedRun{"NewFileRenameEio",         {Call::Rename, EIO, kNewFile},        255, 57, kBatch, "{}/BATCH.BAT.kestrum-new: Input/output error"},
    FaultedRun{"NewFileRenameAcrossDisks", {Call::Rename, EXDEV, kNewFile},      255, 75, kBatch,
               "{}/BATCH.BAT.kestrum-new: Invalid cross-device link"},
    FaultedRun{"DirectorySyncEio",         {Call::Fsync, EIO, "", 2},            255, 57, kStamped, "{}: Input/output error"},
    // One that stands there again after a stopped run's is removed (another
    // program's): the batch file is rewritten in place.
    FaultedRun{"NewFileThereAgain",        {Call::Open, EEXIST, kNewFile},       0,   0,  kStamped},
    FaultedRun{"LogReadInterrupted",       {Call::Read, EINTR, "FE.LOG"},        0,   0,  kStamped},
    FaultedRun{"ProbeDirectoryEio",        {Call::Getcwd, EIO, ""},              0,   0,  kBatch, kConfigurationMissing},
    // A break key, SIGTERM or a hangup ends a run that has changed nothing
    // yet, and stops nothing once the batch file is being written.
    FaultedRun{"LogReadBreakKey",          {Call::Read, 0, "FE.LOG", 1, SIGINT},     130, 0, kBatch, kInterrupted},
    FaultedRun{"LogOpenTerminated",        {Call::Open, 0, "FE.LOG", 2, SIGTERM},    143, 0, kBatch, kInterrupted},
    FaultedRun{"BatchReadHungUp",          {Call::Read, 0, "BATCH.BAT", 1, SIGHUP},  129, 0, kBatch, kInterrupted},
    FaultedRun{"BatchOpenToWriteBreakKey", {Call::Open, 0, "BATCH.BAT", 3, SIGINT},  0, 0, kStamped},
    FaultedRun{"NewFileWriteTerminated",   {Call::Write, 0, kNewFile, 1, SIGTERM},   0, 0, kStamped},
    FaultedRun{"NewFileRenameHungUp",      {Call::Rename, 0, kNewFile, 1, SIGHUP},   0, 0, kStamped},
    FaultedRun{"BatchClosedTerminated",    {Call::Close, 0, "BATCH.BAT", 3, SIGTERM}, 0, 0, kStamped},
    FaultedRun{"OpenDirectoryEio",         {Call::Getcwd, EIO, "", 2},           255, 57, kBatch, ".: Input/output error"},
    // What the manual page gives for each number a host run can end with.
    FaultedRun{"LogGoneAtItsOpening",      {Call::Stat, ENOENT, "FE.LOG", 2},    255, 53, kBatch, "{}/FE.LOG: No such file or directory"},
    FaultedRun{"LogOpenNoDescriptorLeft",  {Call::Open, EMFILE, "FE.LOG", 2},    255, 67, kBatch, "{}/FE.LOG: Too many open files"},
    FaultedRun{"LogOpenUnknownMedium",     {Call::Open, EMEDIUMTYPE, "FE.LOG", 2}, 255, 72, kBatch, "{}/FE.LOG: Wrong medium type"},
    FaultedRun{"OpenDirectoryTooDeep",     {Call::Getcwd, ERANGE, "", 2},        255, 68, kBatch, ".: Numerical result out of range"},
    FaultedRun{"NewFileEndNotFound",       {Call::Lseek, EINVAL, kNewFile},      255, 63, kBatch, "{}/BATCH.BAT.kestrum-new: Invalid argument"},
    FaultedRun{"BatchEndNotFound",         {Call::Lseek, EINVAL, "BATCH.BAT", 3}, 255, 63, kStamped, "{}/BATCH.BAT: Invalid argument"},
    // Refused once more in compatibility mode, as a log another program holds is tried.
    FaultedRun{"LogWithoutReadPermission", {Call::Open, EACCES, "FE.LOG", 1, 0, 2}, 0, 0, kBatch, kLogMissing},
    // A trial run opens the batch file to write and closes it as the run
    // does, and ends as the run would: a network file system may refuse the
    // close itself (ENOSPC or EDQUOT).
    FaultedRun{"BatchCloseNoSpace",        {Call::Close, ENOSPC, "BATCH.BAT", 3}, 255, 75, kStamped, "{}/BATCH.BAT: No space left on device"},
    FaultedRun{"TrialBatchCloseNoSpace",   {Call::Close, ENOSPC, "BATCH.BAT", 3}, 255, 75, kBatch,
               "{}/BATCH.BAT: No space left on device", "FE.LOG", "/T"},
    FaultedRun{"DeviceLogNotReady",        {Call::Open, ENXIO, "/dev/null", 2},  255, 24, kBatch,
               "/dev/null: No such device or address", "\\DEV\\NULL"}),
    [](const testing::TestParamInfo<FaultedRun>& info) { return std::string(info.param.what); });
// clang-format on

}  // namespace

namespace {

// Writes to standard output counted in a file of their own, a byte for each
// call; the second of them is interrupted by a signal first (EINTR).
int WriteCounter = -1;
int StandardOutputWrites;

ssize_t CountedWrite(int fd, const void* bytes, size_t count) {
    if (fd != 1) return kLibraryCalls.write(fd, bytes, count);
    kLibraryCalls.write(WriteCounter, "w", 1);
    if (++StandardOutputWrites == 2) {
        errno = EINTR;
        return -1;
    }
    return kLibraryCalls.write(fd, bytes, count);
}

// A trial run's lines go to standard output one call each, not a byte at a
// time, and a signal that interrupts one of those calls loses nothing.
TEST(HostConsole, ATrialRunWritesALineACallAndRetriesAnInterruptedOne) {
    TemporaryDirectory directory;
    const std::string& path = directory.path();
    WriteFileBytes(path + "/KESTRUM.CFG", "FE.LOG\r\nBATCH.BAT\r\nBBS\r\n");
    WriteFileBytes(path + "/FE.LOG",
                   std::string(25, '.') + "RING\r\n" + std::string(25, '.') + "NMBR = 5555550142\r\n");
    WriteFileBytes(path + "/BATCH.BAT", "GO\r\n");
    fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        int output = open((path + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        WriteCounter = open((path + "/writes").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int input = open("/dev/null", O_RDONLY);
        if (output < 0 || WriteCounter < 0 || input < 0 || dup2(output, 1) < 0 || dup2(input, 0) < 0 ||
            chdir(path.c_str()) != 0) {
            _exit(126);
        }
        Host = kLibraryCalls;
        Host.write = CountedWrite;
        static char name[] = "kestrum";
        static char trial[] = "-n";
        static char* arguments[] = {name, trial, nullptr};
        HoldArguments(2, arguments);
        RunProgram();
        _exit(127);
    }
    EXPECT_EQ(WaitFor(child), 0);
    std::string output = ReadFileBytes(path + "/out");
    EXPECT_EQ(output.rfind("KESTRUM trial run: nothing is written.\nLog:", 0), 0u) << output;
    EXPECT_NE(output.find("\nBatch line after: \"GO BBS 555-555-0142\"\n"), std::string::npos) << output;
    size_t lines = static_cast<size_t>(std::count(output.begin(), output.end(), '\n'));
    // One call a line, and the one that a signal interrupted once more.
    EXPECT_EQ(ReadFileBytes(path + "/writes").size(), lines + 1);
}

}  // namespace
