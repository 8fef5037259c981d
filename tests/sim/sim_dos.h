// A simulated DOS under the program's core: in-memory drives, directories and
// files with attributes, handles, sharing and lock violations, a disk that can
// fill, injected failures and critical errors, an 80x25 text screen, a key
// queue, the break state and the interrupt vectors. Unit tests link the core
// against it to produce on demand what a real machine gives only by accident.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/dos/dos_facts.h"
#include "support/dos/os.h"

namespace sim {

// Device-information words (4400h) of the standard handles: the console, a
// disk file (or a pipe) on drive C:, NUL and a printer.
using ::kConsoleDeviceWord;
using ::kDiskFileDeviceWord;
using ::kNulDeviceWord;
constexpr uint16_t kPrinterDeviceWord = kCharacterDeviceWord;

// The simulated disks' clusters: 4 sectors of 512 bytes.
constexpr uint16_t kSectorsPerCluster = 4;
constexpr uint16_t kBytesPerSector = 512;
constexpr uint32_t kClusterSize = kSectorsPerCluster * kBytesPerSector;

struct File {
    std::string bytes;
    bool readOnly = false;
    // Another program holds the file open to write, SHARE loaded, in a
    // sharing mode (from DOS 3 on), which another opening meets as MS-DOS's
    // SHARE answers it: compatibility mode refuses a deny-none opening and
    // lets one in compatibility mode in; deny-write and deny-none let a
    // deny-none opening to read in, and strike one in compatibility mode
    // with a critical error; deny-all refuses every opening.
    enum class Holder : uint8_t { None, Compatibility, DenyWrite, DenyNone, DenyAll };
    Holder heldBy = Holder::None;
    // Another program has locked the file's bytes (a lock violation on read
    // and write, from DOS 3 on).
    bool locked = false;
    // How often each byte was read, for the tests that bound the reading.
    std::vector<int> timesRead;
    // A stretch of NULs that stands in the file at `holeAt` of `bytes`
    // without being stored, as a sparse file's hole does: a file near the
    // 4 GiB that DOS's offsets reach. Its files are read, never written.
    uint64_t holeAt = 0;
    uint64_t holeLength = 0;
    uint64_t Size() const { return bytes.size() + holeLength; }
};

// The services whose calls are counted and can be failed, by their int 21h
// function.
enum class Service : uint8_t {
    GetVersion,            // 30h
    GetDeviceInformation,  // 4400h
    SetDeviceInformation,  // 4401h
    OpenFile,              // 3Dh
    CreateFile,            // 3Ch
    ReadFile,              // 3Fh
    WriteFile,             // 40h
    MoveToEnd,             // 4202h
    MoveTo,                // 4200h
    CloseFile,             // 3Eh
    GetDiskSpace,          // 36h
    GetCurrentDirectory,   // 47h
    DirectConsoleOutput,   // 06h
    ResetDisk,             // 0Dh
    CreateNewFile,         // 5Bh
    CommitFile,            // 68h
    DeleteFile,            // 41h
    RenameFile,            // 56h
};
// Those a fault can be injected into: all but 30h and 0Dh.
constexpr Service kFailableServices[] = {
    Service::OpenFile,
    Service::CreateFile,
    Service::ReadFile,
    Service::WriteFile,
    Service::MoveToEnd,
    Service::MoveTo,
    Service::CloseFile,
    Service::GetDeviceInformation,
    Service::SetDeviceInformation,
    Service::GetDiskSpace,
    Service::GetCurrentDirectory,
    Service::DirectConsoleOutput,
    Service::CreateNewFile,
    Service::CommitFile,
    Service::DeleteFile,
    Service::RenameFile,
};
// The function's number as DOS documents it: "3Dh".
const char* FunctionOf(Service service);

// A service that fails on its nth call (counted from 1) with a DOS error code,
// or is struck by a critical error.
struct Injection {
    Service service;
    int call = 1;
    bool critical = false;
    uint8_t criticalCode = 0;
    bool characterDevice = false;
    uint16_t code = 0;      // when not critical
    uint16_t extended = 0;  // what 59h answers afterwards (for a critical error: 13h + its code unless given)
    int shortCount = -1;    // 0 or more: the call succeeds, moving only this many bytes
    // A critical error that a handler answering "ignore" (the probe's) lets
    // DOS finish the call after, as though nothing had struck.
    bool doneAfterIgnore = false;
    int repeat = 1;      // the calls it strikes, from its first on
    bool fired = false;  // set when the call it names was made
};

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = 7;
};

struct Handle {
    enum class Kind { File, Null, Console, StandardInput, StandardOutput } kind = Kind::File;
    std::string path;
    size_t position = 0;
    bool reading = false;
    bool writing = false;
    bool raw = false;
};

struct Dos {
    DosVersion version{5, 0};
    std::set<char> drives{'A', 'C', 'D'};
    char currentDrive = 'C';
    std::map<char, std::string> currentDirectory;  // without drive or leading "\"
    std::set<std::string> directories;             // full names, upper case
    std::map<std::string, File> files;             // full names, upper case
    uint64_t diskFree = 1 << 24;
    // What 36h reports instead, when 0 or more: another program may fill the
    // disk between the question and the write.
    int64_t diskFreeShown = -1;
    // The block size disk files are read in: DOS's, or the host's (65,024).
    uint16_t diskReadBlockSize = 512;
    int handleLimit = 20;
    // NUL read delivers NUL bytes without end, as DOSBox's does, instead of
    // the end of the data.
    bool nulReadsWithoutEnd = false;
    // SHARE refuses an opening as FreeDOS's does, with access denied alone
    // (59h reports 5), not the sharing violation (20h) MS-DOS's reports.
    bool shareReportsAccessDenied = false;

    uint16_t standardInputInfo = kConsoleDeviceWord;
    uint16_t standardOutputInfo = kConsoleDeviceWord;
    std::vector<std::string> commandWords;  // what the program was started with, after its name
    std::string standardInput;
    std::string standardOutput;  // every byte written to standard output

    int screenWidth = 80;
    int screenHeight = 25;
    std::vector<Cell> screen = std::vector<Cell>(80 * 25);
    int cursorRow = 1;
    int cursorColumn = 1;
    bool screenTouched = false;

    std::deque<std::string> typedAhead;       // keys waiting before the prompt
    std::deque<std::string> keysAfterPrompt;  // each key as the codes it sends
    std::string keyboardBuffer;               // codes waiting right now
    int keysRead = 0;
    bool keyAwaitedWithNoneComing = false;

    bool breakChecking = true;
    DosVector vectors[256];
    int vectorServiceWrites24h = 0;      // 25h calls for interrupt 24h
    DosVector criticalHandlerAtReset{};  // vector 24h when the disk was last reset (0Dh)
    int vectorTableWrites24h = 0;

    std::vector<Injection> injections;
    // When above 0: the machine stops (a reset, a kill) once this many calls
    // of the services above have been made, before the next begins; the run
    // then ends with status -2, its files as those calls left them.
    int stopAfterCalls = 0;
    int callsMade = 0;
    std::map<Service, int> calls;    // how often each service was called
    std::vector<std::string> opens;  // "name mode" of every 3Dh
    bool extendedErrorAsked = false;
    uint16_t extendedError = 0;

    std::map<uint16_t, Handle> handles;
    int exitStatus = -1;

    std::string Row(int row) const;                // the characters of a screen row, from 1
    uint8_t Attribute(int row, int column) const;  // from 1
    int OpenFileHandles() const;                   // handles other than the standard ones
};

// The injections that never fired, in words, of every simulated DOS since
// the last call (which forgets them): a test that arranges a fault that never
// strikes tests nothing.
std::vector<std::string> TakeUnfiredInjections();

// The one simulated DOS, fresh: drive C: current, its root current, 80x25
// screen cleared, standard input and output the console.
Dos& Reset();
Dos& Current();

// Adds a file (its directories too) by full name, for example "C:\\BBS\\X.LOG".
File& AddFile(const std::string& fullName, const std::string& bytes);
void AddDirectory(const std::string& fullName);
// The bytes of a file, or "<missing>".
std::string FileBytes(const std::string& fullName);

// Thrown out of Run by a run that makes far more calls than any run needs,
// so that the test fails at once.
struct StuckRun : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs `body` on the simulated DOS until it returns, the program ends or the
// machine stops, with the core's state as a fresh process has it. Returns the
// exit status, -1 when `body` returned, -2 when the machine stopped; a run
// stuck in a loop of calls throws StuckRun, and one stuck in a loop that
// makes none ends the process after a minute.
int Run(const std::function<void()>& body);

}  // namespace sim
