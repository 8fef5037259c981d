// The operating-system services the program relies on, in the shapes MS-DOS
// gives them: error codes, handles, device-information words, interrupt
// vectors and the critical-error report. Each platform supplies these at link
// time (platform/dos on DOS itself, platform/posix on a host, and the
// simulated DOS of the tests); nothing above this header knows which. This
// room also says what DOS itself does, for the layers that stand in for it.
#pragma once

#include <stdint.h>

#include "support/dos/text_view.h"

// What DOS hands an int 24h handler: the error code (below, and others) and
// whether the failing device is a disk or a character device.
struct CriticalErrorReport {
    uint8_t code;
    bool characterDevice;
};
constexpr uint8_t kCriticalWriteProtected = 0x00;
constexpr uint8_t kCriticalBadUnit = 0x01;
constexpr uint8_t kCriticalNotReady = 0x02;
constexpr uint8_t kCriticalUnknownMedia = 0x07;
constexpr uint8_t kCriticalOutOfPaper = 0x09;
constexpr uint8_t kCriticalWriteFault = 0x0A;
constexpr uint8_t kCriticalGeneralFailure = 0x0C;

// The reply of one int 21h service. Eight bytes, so that a 32-bit build can
// return it in two registers.
struct alignas(4) DosReply {
    uint16_t value;                // AX: the result, or the error code when failed
    bool failed;                   // the carry flag
    bool abandoned;                // a critical error struck and the run's handler abandoned the call
    CriticalErrorReport critical;  // what struck, when abandoned
};

struct DosVersion {
    uint8_t major;
    uint8_t minor;
};

// A far address: an interrupt vector, or a point in the program's code.
struct DosVector {
    uint16_t segment;
    uint16_t offset;
};

// "\\" and "/" both end a component of a DOS name.
constexpr bool IsNameSeparator(uint8_t c) {
    return c == '\\' || c == '/';
}

// Device-information word bits (int 21h 4400h).
constexpr uint16_t kDeviceIsConsoleInput = 0x0001;
constexpr uint16_t kDeviceIsConsoleOutput = 0x0002;
constexpr uint16_t kDeviceIsRaw = 0x0020;
constexpr uint16_t kDeviceIsCharacterDevice = 0x0080;

// Open modes (int 21h 3Dh).
constexpr uint8_t kOpenForReading = 0x00;
constexpr uint8_t kOpenForWriting = 0x01;
constexpr uint8_t kShareDenyNone = 0x40;

// DOS error codes and extended error codes the program tells apart, and
// those the layers that stand in for DOS give.
constexpr uint16_t kDosInvalidFunction = 1;
constexpr uint16_t kDosFileNotFound = 2;
constexpr uint16_t kDosPathNotFound = 3;
constexpr uint16_t kDosTooManyOpenFiles = 4;
constexpr uint16_t kDosAccessDenied = 5;
constexpr uint16_t kDosInvalidHandle = 6;
constexpr uint16_t kDosInvalidDrive = 0x0F;
constexpr uint16_t kDosWriteFault = 0x1D;
constexpr uint16_t kDosGeneralFailure = 0x1F;  // a call that failed without a more telling code
constexpr uint16_t kDosSharingViolation = 0x20;
constexpr uint16_t kDosLockViolation = 0x21;
constexpr uint16_t kDosFileExists = 0x50;
constexpr uint16_t kDosCannotMakeDirectoryEntry = 0x52;

// The interrupts whose handlers the program replaces.
constexpr uint8_t kDivideErrorInterrupt = 0x00;
constexpr uint8_t kOverflowInterrupt = 0x04;
constexpr uint8_t kBreakInterrupt = 0x23;
constexpr uint8_t kCriticalErrorInterrupt = 0x24;

// The handlers the program brings. Their bodies are the program's own, each
// declared by the room that holds it; each platform supplies the entry point
// that an interrupt vector can hold, which calls the body.
enum class ProgramHandler : uint8_t {
    DivideError,
    Overflow,
    Break,
    CriticalError,       // the run's handler: abandons the failing call
    ProbeCriticalError,  // the existence probe's handler: marks the error and ignores it
};
DosVector OsHandlerEntry(ProgramHandler handler);

// int 21h services.
DosVersion OsGetVersion();                                                    // 30h
DosReply OsGetDeviceInformation(uint16_t handle);                             // 4400h, DX in value
DosReply OsSetDeviceInformation(uint16_t handle, uint16_t info);              // 4401h
DosReply OsOpenFile(const char* name, uint8_t mode);                          // 3Dh, handle in value
DosReply OsCreateFile(const char* name, uint16_t attributes);                 // 3Ch, handle in value
DosReply OsReadFile(uint16_t handle, uint8_t* bytes, uint16_t count);         // 3Fh, count read in value
DosReply OsWriteFile(uint16_t handle, const uint8_t* bytes, uint16_t count);  // 40h, count written; 0 cuts
DosReply OsMoveToEnd(uint16_t handle, uint32_t& position);                    // 4202h with offset 0: DX:AX
DosReply OsMoveTo(uint16_t handle, uint32_t offset);                          // 4200h
DosReply OsCloseFile(uint16_t handle);                                        // 3Eh
DosReply OsCreateNewFile(const char* name);                                   // 5Bh, attributes 0: none may exist
DosReply OsCommitFile(uint16_t handle);                                       // 68h, from DOS 3.30 on
DosReply OsDeleteFile(const char* name);                                      // 41h
// 56h; a rename is on the disk once it is answered. DOS renames to no name
// that exists; a host renames over one, in one step, as its rename does.
DosReply OsRenameFile(const char* name, const char* newName);
bool OsRenameReplaces();
uint16_t OsGetExtendedError();               // 59h, from DOS 3 on
uint8_t OsGetCurrentDrive();                 // 19h: 0 is A
DosReply OsGetFreeDiskSpace(uint8_t drive);  // 36h: 1 is A; value FFFFh for an invalid drive
// 36h for the drive of a full name ("C:\\..."): AX in value (FFFFh when the
// drive cannot answer), and what BX and CX give. On a host, the file system
// that holds the name, free clusters counted up to FFFFh.
struct DiskSpace {
    uint16_t sectorsPerCluster;
    uint16_t freeClusters;
    uint16_t bytesPerSector;
};
DosReply OsGetDiskSpace(const char* fullName, DiskSpace& space);
// How long a name may be: a full name as a file is opened by it (on DOS 129
// characters, a drive and a path of DOS's 128 bytes; on a host as long as
// its own paths), and the name the existence probe hands the system (on DOS
// the first 79 bytes of a name; on a host the whole of it, as its opening
// has). OsNameRoom is the room for one such name and a zero: one for each
// file slot, and one more after them, for the probe.
uint16_t OsFullNameLimit();
uint16_t OsProbedNameLimit();
char* OsNameRoom(uint8_t slot);
// 47h: the drive's current directory (1 is A), without drive or leading "\",
// zero-terminated, in the `size` bytes of `directory`; refused when it does
// not fit.
DosReply OsGetCurrentDirectory(uint8_t drive, char* directory, uint16_t size);
// Whether `directory`, a full name, holds an entry of exactly this name, or
// of one that differs from it in case alone: on DOS never asked of it, as its
// names follow its rules already (false); on a host the entries, whatever
// their names, are used as they stand.
bool OsHasEntry(const char* directory, const uint8_t* name, uint16_t length);
// 06h: one byte to standard output, where the usage, the version and a
// trial run go.
DosReply OsDirectConsoleOutput(uint8_t character);
uint8_t OsFlushKeysAndReadKey();                         // 0Ch with 07h
void OsFlushKeys();                                      // 0Ch with 00h
bool OsGetBreakChecking();                               // 3300h
void OsSetBreakChecking(bool on);                        // 3301h
DosVector OsGetVector(uint8_t interrupt);                // 35h
void OsSetVector(uint8_t interrupt, DosVector handler);  // 25h
DosReply OsResetDisk();                                  // 0Dh
[[noreturn]] void OsTerminate(uint8_t status);           // 4Ch

// The interrupt vector table itself (0000:0000), read and written directly.
DosVector OsReadVectorTable(uint8_t interrupt);
void OsWriteVectorTable(uint8_t interrupt, DosVector handler);

// The text screen, light grey on black (attribute 07h). Rows and columns count
// from 1. The line is written at the cursor, wrapping at the screen's width,
// and the cursor then goes to column 1 of the next row.
void OsClearScreen();
void OsSetCursor(uint8_t row, uint8_t column);
void OsWriteScreenLine(const uint8_t* bytes, uint16_t count);

// The program's messages (a missing file, the report and its prompt, a
// refused switch) go where the platform's programs put theirs: on DOS to
// standard output through 06h, like everything the program writes; on a host
// to standard error. OsMessageHandle is their handle, for the console test.
DosReply OsMessageOutput(uint8_t character);
uint16_t OsMessageHandle();

// After the report of a failure, the platform's own words for it, where the
// latest file service failed: on a host a line naming the file (its path)
// and the C library's text for the cause; nothing on DOS.
void OsExplainFailure();

// How the program's own output ends a line: CR LF on DOS, LF on a host.
struct OutputLineEnd {
    uint8_t bytes[2];
    uint8_t length;
};
OutputLineEnd OsOutputLineEnd();

// The usage's closing line in the words the platform's users know: on DOS the
// errorlevel and KESTRUM.DOC, on a host the exit status and the manual page.
TextView OsUsageClosing();

// Whether a batch file whose first line ends in LF alone is written back so:
// a host's shells end a line at the LF, and a CR before it would reach the
// line's last command as part of its last parameter. DOS's shells read CR LF.
bool OsKeepsLineFeedEnds();

// The words the program was started with, after its name: on DOS its command
// tail split at blanks, on a host its arguments. False past the last word;
// `word` then stays as it was.
bool OsCommandWord(uint8_t index, TextView& word);

// Where a return address lies in the program's code, as the error report
// prints it.
DosVector OsCodeLocation(const void* returnAddress);

// Whether a file may be replaced by a new file renamed into its place and
// stay the file its user sees, and the name that new file is written by
// beside it (`newName`, `size` bytes): on DOS every disk file, its new file
// named with the extension $$$ (BBSBATCH.$$$); on a host a regular file of
// one link, owned by the running user, in a directory the run may write, its
// new file beside the file a symbolic link names, ".kestrum-new" appended.
enum class Replacement : uint8_t { ByNewFile, NoNewName, OtherLinks, OtherOwner, ClosedDirectory };
Replacement OsReplacement(const char* fullName, uint16_t handle, char* newName, uint16_t size);

// The read buffer of each of the kFileSlots file slots: at most that many
// files are open at once. A disk file is read in blocks of
// OsDiskReadBlockSize(slot) bytes (on DOS large in the first slot, 512 in the
// others); every slot holds at least that many, and at least 512.
constexpr uint8_t kFileSlots = 4;
uint8_t* OsFileBlock(uint8_t slot);
uint16_t OsDiskReadBlockSize(uint8_t slot);
