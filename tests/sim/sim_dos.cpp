#include "tests/sim/sim_dos.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "stamp/program_values.h"
#include "support/dos/dos_facts.h"
#include "support/files/text_files.h"
#include "support/probe/file_exists.h"
#include "support/text/device_names.h"
#include "support/text/letters.h"

namespace sim {
namespace {

Dos* TheDos = nullptr;
// Thrown by OsTerminate: the process ends, every frame of the run unwound.
// The core the tests link is compiled with exceptions for it to pass.
struct ProcessEnded {};
bool Running = false;

constexpr uint16_t kProgramSegment = 0x1234;

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(UpperCase(static_cast<uint8_t>(c)));
    }
    return text;
}

DosReply Done(uint16_t value) {
    return DoneReply(value);
}

DosReply Failed(uint16_t code, uint16_t extended) {
    TheDos->extendedError = extended;
    return RefusedReply(code);
}

// A critical error; `extended`, when given, is what 59h reports after it.
DosReply Critical(uint8_t code, bool characterDevice, uint16_t extended = 0) {
    DosVector handler = TheDos->vectors[kCriticalErrorInterrupt];
    if (ProbeHandlerIn(handler)) ProbeCriticalError(code);
    DosReply reply = StruckByCriticalError(handler, code, characterDevice, TheDos->extendedError);
    if (extended != 0) TheDos->extendedError = extended;
    return reply;
}

// More calls than any run of the tests makes, by far (the most, over a log
// of nearly 4 GiB, make some 130,000): a run that makes more is stuck in a
// loop, and would make calls until ctest's limit.
constexpr int kCallBudget = 2000000;
int CallsInRun = 0;

// A loop that asks DOS nothing escapes the budget: a run still going after
// this long is stuck in one, where the longest run of the tests takes well
// under a second. The test process then ends, as nothing can unwind the run.
constexpr int kRunSeconds = 60;
// When the run going on began, in milliseconds of the steady clock; 0
// between runs.
std::atomic<int64_t> RunBegan{0};

int64_t Milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WatchRuns() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        int64_t began = RunBegan.load();
        if (began != 0 && Milliseconds() - began > kRunSeconds * 1000) {
            fprintf(stderr, "\na run on the simulated DOS went on for more than %d s: it is stuck in a loop\n",
                    kRunSeconds);
            std::_Exit(1);
        }
    }
}

// The code DOS hands int 24h for a sharing violation, and the code
// FreeDOS's kernel hands it.
constexpr uint8_t kCriticalSharingViolation = 0x0D;
constexpr uint8_t kFreeDosSharingViolation = 0x50;

// Counts the call; an injection due now gives its reply, or for a short
// count lets the call go on and sets `shortCount`.
bool Injected(Service service, DosReply& reply, int* shortCount = nullptr) {
    if (TheDos->stopAfterCalls > 0 && TheDos->callsMade == TheDos->stopAfterCalls) {
        TheDos->exitStatus = -2;
        throw ProcessEnded{};
    }
    ++TheDos->callsMade;
    if (++CallsInRun > kCallBudget) {
        throw StuckRun("the run made more than " + std::to_string(kCallBudget) + " DOS calls, the last " +
                       FunctionOf(service) + ": it is stuck in a loop");
    }
    int call = ++TheDos->calls[service];
    for (Injection& injection : TheDos->injections) {
        if (injection.service != service || call < injection.call || call >= injection.call + injection.repeat)
            continue;
        injection.fired = true;
        if (injection.shortCount >= 0) {
            if (shortCount != nullptr) *shortCount = injection.shortCount;
            continue;
        }
        if (injection.critical) {
            reply = Critical(injection.criticalCode, injection.characterDevice);
            if (injection.extended != 0) TheDos->extendedError = injection.extended;
            if (injection.doneAfterIgnore && !reply.abandoned) return false;
        } else {
            reply = Failed(injection.code, injection.extended);
        }
        return true;
    }
    return false;
}

// A read of a file with a hole: its NULs given, its bytes around it copied.
DosReply ReadAroundTheHole(const File& file, Handle& handle, uint8_t* bytes, uint16_t count) {
    uint64_t moved = handle.position < file.Size() ? std::min<uint64_t>(file.Size() - handle.position, count) : 0;
    for (uint64_t i = 0; i < moved;) {
        uint64_t at = handle.position + i;
        uint64_t piece;
        if (at < file.holeAt) {
            piece = std::min(moved - i, file.holeAt - at);
            memcpy(bytes + i, file.bytes.data() + at, piece);
        } else if (at < file.holeAt + file.holeLength) {
            piece = std::min(moved - i, file.holeAt + file.holeLength - at);
            memset(bytes + i, 0, piece);
        } else {
            piece = moved - i;
            memcpy(bytes + i, file.bytes.data() + (at - file.holeLength), piece);
        }
        i += piece;
    }
    handle.position += moved;
    return Done(static_cast<uint16_t>(moved));
}

struct Resolved {
    uint16_t error = 0;  // 2 or 3
    Handle::Kind kind = Handle::Kind::File;
    std::string path;
};

bool IsSeparator(char c) {
    return IsNameSeparator(static_cast<uint8_t>(c));
}

Resolved Resolve(const char* name) {
    Resolved result;
    std::string text = Upper(name);
    char drive = TheDos->currentDrive;
    size_t at = 0;
    if (text.size() >= 2 && text[1] == ':') {
        drive = text[0];
        at = 2;
    }
    if (TheDos->drives.count(drive) == 0) {
        result.error = kDosPathNotFound;
        return result;
    }
    std::vector<std::string> components;
    if (at >= text.size() || !IsSeparator(text[at])) {
        std::string directory = TheDos->currentDirectory[drive];
        size_t from = 0;
        while (from < directory.size()) {
            size_t end = directory.find('\\', from);
            if (end == std::string::npos) end = directory.size();
            if (end > from) components.push_back(directory.substr(from, end - from));
            from = end + 1;
        }
    }
    std::vector<std::string> typed;
    std::string component;
    for (; at <= text.size(); ++at) {
        if (at == text.size() || IsSeparator(text[at])) {
            typed.push_back(component);
            component.clear();
        } else {
            component += text[at];
        }
    }
    for (size_t i = 0; i < typed.size(); ++i) {
        const std::string& part = typed[i];
        bool last = i + 1 == typed.size();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (components.empty()) {
                result.error = kDosPathNotFound;
                return result;
            }
            components.pop_back();
            continue;
        }
        DeviceName device =
            DeviceNameOf(reinterpret_cast<const uint8_t*>(part.data()), static_cast<uint16_t>(part.size()));
        if (last && (device == DeviceName::Nul || device == DeviceName::Con)) {
            result.kind = device == DeviceName::Nul ? Handle::Kind::Null : Handle::Kind::Console;
            return result;
        }
        if (part.find_first_of("*?") != std::string::npos) {
            result.error = last ? kDosFileNotFound : kDosPathNotFound;
            return result;
        }
        components.push_back(part);
    }
    std::string path = std::string(1, drive) + ":";
    for (size_t i = 0; i < components.size(); ++i) {
        path += "\\" + components[i];
        bool last = i + 1 == components.size();
        if (!last && TheDos->directories.count(path) == 0) {
            result.error = kDosPathNotFound;
            return result;
        }
    }
    if (components.empty()) path += "\\";
    result.path = path;
    return result;
}

uint16_t NewHandle(const Handle& handle) {
    uint16_t number = 5;
    while (TheDos->handles.count(number) != 0) ++number;
    TheDos->handles[number] = handle;
    return number;
}

bool TooManyHandles() {
    return TheDos->OpenFileHandles() >= TheDos->handleLimit;
}

void Teletype(uint8_t c) {
    Dos& dos = *TheDos;
    dos.screenTouched = true;
    if (c == 7) return;
    if (c == '\r') {
        dos.cursorColumn = 1;
        return;
    }
    if (c == '\n') {
        if (dos.cursorRow == dos.screenHeight) {
            std::rotate(dos.screen.begin(), dos.screen.begin() + dos.screenWidth, dos.screen.end());
            std::fill(dos.screen.end() - dos.screenWidth, dos.screen.end(), Cell{});
        } else {
            ++dos.cursorRow;
        }
        return;
    }
    dos.screen[static_cast<size_t>((dos.cursorRow - 1) * dos.screenWidth + dos.cursorColumn - 1)] = {c, 7};
    if (++dos.cursorColumn > dos.screenWidth) {
        dos.cursorColumn = 1;
        Teletype('\n');
    }
}

// Room for the host's block size too, so that tests can read at either.
uint8_t Blocks[kFileSlots][0xFE00];

}  // namespace

std::string Dos::Row(int row) const {
    std::string text;
    for (int column = 0; column < screenWidth; ++column) {
        text += static_cast<char>(screen[static_cast<size_t>((row - 1) * screenWidth + column)].character);
    }
    return text;
}

uint8_t Dos::Attribute(int row, int column) const {
    return screen[static_cast<size_t>((row - 1) * screenWidth + column - 1)].attribute;
}

int Dos::OpenFileHandles() const {
    int count = 0;
    for (const auto& [number, handle] : handles) {
        if (number > 4) ++count;
    }
    return count;
}

namespace {

std::vector<std::string> Unfired;

void NoteUnfired() {
    if (TheDos == nullptr) return;
    for (const Injection& injection : TheDos->injections) {
        if (!injection.fired) {
            Unfired.push_back(std::string(FunctionOf(injection.service)) + " at call " +
                              std::to_string(injection.call));
        }
    }
    TheDos->injections.clear();
}

}  // namespace

const char* FunctionOf(Service service) {
    switch (service) {
        case Service::GetVersion:
            return "30h";
        case Service::GetDeviceInformation:
            return "4400h";
        case Service::SetDeviceInformation:
            return "4401h";
        case Service::OpenFile:
            return "3Dh";
        case Service::CreateFile:
            return "3Ch";
        case Service::ReadFile:
            return "3Fh";
        case Service::WriteFile:
            return "40h";
        case Service::MoveToEnd:
            return "4202h";
        case Service::MoveTo:
            return "4200h";
        case Service::CloseFile:
            return "3Eh";
        case Service::GetDiskSpace:
            return "36h";
        case Service::GetCurrentDirectory:
            return "47h";
        case Service::DirectConsoleOutput:
            return "06h";
        case Service::ResetDisk:
            return "0Dh";
        case Service::CreateNewFile:
            return "5Bh";
        case Service::CommitFile:
            return "68h";
        case Service::DeleteFile:
            return "41h";
        case Service::RenameFile:
            return "56h";
    }
    return "?";
}

std::vector<std::string> TakeUnfiredInjections() {
    NoteUnfired();
    std::vector<std::string> taken;
    taken.swap(Unfired);
    return taken;
}

Dos& Reset() {
    static Dos dos;
    NoteUnfired();
    dos = Dos{};
    for (int i = 0; i < 256; ++i) dos.vectors[i] = {0xF000, static_cast<uint16_t>(i * 4)};
    Handle input;
    input.kind = Handle::Kind::StandardInput;
    input.reading = true;
    Handle output;
    output.kind = Handle::Kind::StandardOutput;
    output.writing = true;
    dos.handles[0] = input;
    dos.handles[1] = output;
    TheDos = &dos;
    return dos;
}

Dos& Current() {
    return *TheDos;
}

void AddDirectory(const std::string& fullName) {
    std::string name = Upper(fullName);
    for (size_t at = name.find('\\', 3); at != std::string::npos; at = name.find('\\', at + 1)) {
        TheDos->directories.insert(name.substr(0, at));
    }
    TheDos->directories.insert(name);
}

File& AddFile(const std::string& fullName, const std::string& bytes) {
    std::string name = Upper(fullName);
    size_t slash = name.rfind('\\');
    if (slash > 2) AddDirectory(name.substr(0, slash));
    File& file = TheDos->files[name];
    file.bytes = bytes;
    return file;
}

std::string FileBytes(const std::string& fullName) {
    auto found = TheDos->files.find(Upper(fullName));
    return found == TheDos->files.end() ? "<missing>" : found->second.bytes;
}

int Run(const std::function<void()>& body) {
    // Every run meets the core as a fresh process would.
    StartAfresh();
    static const bool kWatching = [] {
        std::thread(WatchRuns).detach();
        return true;
    }();
    (void)kWatching;
    CallsInRun = 0;
    Running = true;
    RunBegan = Milliseconds();
    int status = -1;
    try {
        body();
    } catch (const ProcessEnded&) {
        status = TheDos->exitStatus;
    } catch (...) {
        Running = false;
        RunBegan = 0;
        throw;
    }
    Running = false;
    RunBegan = 0;
    return status;
}

}  // namespace sim

using sim::Handle;
using sim::TheDos;

uint16_t OsDiskReadBlockSize(uint8_t /*slot*/) {
    return TheDos->diskReadBlockSize;
}

bool OsCommandWord(uint8_t index, TextView& word) {
    if (index >= TheDos->commandWords.size()) return false;
    const std::string& found = TheDos->commandWords[index];
    word = {reinterpret_cast<const uint8_t*>(found.data()), static_cast<uint16_t>(found.size())};
    return true;
}

uint8_t* OsFileBlock(uint8_t slot) {
    return sim::Blocks[slot];
}

DosVector OsHandlerEntry(ProgramHandler handler) {
    return {sim::kProgramSegment, static_cast<uint16_t>(handler)};
}

DosVersion OsGetVersion() {
    ++TheDos->calls[sim::Service::GetVersion];
    return TheDos->version;
}

DosReply OsGetDeviceInformation(uint16_t handle) {
    DosReply reply;
    if (sim::Injected(sim::Service::GetDeviceInformation, reply)) return reply;
    auto found = TheDos->handles.find(handle);
    if (found == TheDos->handles.end()) return sim::Failed(6, 6);
    const Handle& open = found->second;
    uint16_t raw = open.raw ? kDeviceIsRaw : 0;
    switch (open.kind) {
        case Handle::Kind::StandardInput:
            return sim::Done(static_cast<uint16_t>(TheDos->standardInputInfo | raw));
        case Handle::Kind::StandardOutput:
            return sim::Done(static_cast<uint16_t>(TheDos->standardOutputInfo | raw));
        case Handle::Kind::Null:
            return sim::Done(static_cast<uint16_t>(0x8084 | raw));
        case Handle::Kind::Console:
            return sim::Done(static_cast<uint16_t>(0x80D3 | raw));
        case Handle::Kind::File:
            return sim::Done(static_cast<uint16_t>(open.path[0] - 'A'));
    }
    return sim::Done(0);
}

DosReply OsSetDeviceInformation(uint16_t handle, uint16_t info) {
    DosReply reply;
    if (sim::Injected(sim::Service::SetDeviceInformation, reply)) return reply;
    auto found = TheDos->handles.find(handle);
    if (found == TheDos->handles.end()) return sim::Failed(6, 6);
    if (found->second.kind == Handle::Kind::File) return sim::Failed(1, 1);
    found->second.raw = (info & kDeviceIsRaw) != 0;
    return sim::Done(0);
}

DosReply OsOpenFile(const char* name, uint8_t mode) {
    char text[16];
    snprintf(text, sizeof(text), " %02X", mode);
    TheDos->opens.push_back(std::string(name) + text);
    DosReply reply;
    if (sim::Injected(sim::Service::OpenFile, reply)) return reply;
    sim::Resolved resolved = sim::Resolve(name);
    Handle handle;
    handle.reading = (mode & 7) != 1;
    handle.writing = (mode & 7) != 0;
    if (resolved.error == 0 && resolved.kind != Handle::Kind::File) {
        handle.kind = resolved.kind;
        return sim::Done(sim::NewHandle(handle));
    }
    if (resolved.error != 0) return sim::Failed(resolved.error, resolved.error);
    if (TheDos->directories.count(resolved.path) != 0) return sim::Failed(kDosAccessDenied, kDosAccessDenied);
    auto found = TheDos->files.find(resolved.path);
    if (found == TheDos->files.end()) return sim::Failed(kDosFileNotFound, kDosFileNotFound);
    if (sim::TooManyHandles()) return sim::Failed(kDosTooManyOpenFiles, kDosTooManyOpenFiles);
    sim::File& file = found->second;
    if (handle.writing && file.readOnly) return sim::Failed(kDosAccessDenied, kDosAccessDenied);
    if (TheDos->version.major >= 3 && file.heldBy != sim::File::Holder::None) {
        bool denyNone = (mode & 0x70) == kShareDenyNone;
        bool readsAlone = (mode & 7) == 0;
        // FreeDOS's SHARE strikes every opening in compatibility mode it
        // refuses with a critical error, of a code of its own.
        bool freeDos = TheDos->shareReportsAccessDenied;
        auto refuse = [&] {
            if (freeDos && !denyNone) return sim::Critical(sim::kFreeDosSharingViolation, false, kDosSharingViolation);
            return sim::Failed(kDosAccessDenied, freeDos ? kDosAccessDenied : kDosSharingViolation);
        };
        switch (file.heldBy) {
            case sim::File::Holder::Compatibility:
                if (denyNone || !readsAlone) return refuse();
                break;
            case sim::File::Holder::DenyWrite:
            case sim::File::Holder::DenyNone:
                if (!readsAlone) return refuse();
                if (!denyNone) return sim::Critical(sim::kCriticalSharingViolation, false, kDosSharingViolation);
                break;
            default:
                return refuse();
        }
    }
    handle.path = resolved.path;
    return sim::Done(sim::NewHandle(handle));
}

DosReply OsCreateFile(const char* name, uint16_t attributes) {
    (void)attributes;
    DosReply reply;
    if (sim::Injected(sim::Service::CreateFile, reply)) return reply;
    sim::Resolved resolved = sim::Resolve(name);
    if (resolved.error == kDosPathNotFound) return sim::Failed(resolved.error, resolved.error);
    Handle handle;
    handle.reading = handle.writing = true;
    if (resolved.error == 0 && resolved.kind != Handle::Kind::File) {
        handle.kind = resolved.kind;
        return sim::Done(sim::NewHandle(handle));
    }
    if (resolved.error != 0) return sim::Failed(resolved.error, resolved.error);
    auto found = TheDos->files.find(resolved.path);
    if (found != TheDos->files.end() && found->second.readOnly) {
        return sim::Failed(kDosAccessDenied, kDosAccessDenied);
    }
    if (sim::TooManyHandles()) return sim::Failed(kDosTooManyOpenFiles, kDosTooManyOpenFiles);
    TheDos->files[resolved.path].bytes.clear();
    handle.path = resolved.path;
    return sim::Done(sim::NewHandle(handle));
}

// 5Bh: as 3Ch, but refused for a name that exists.
DosReply OsCreateNewFile(const char* name) {
    DosReply reply;
    if (sim::Injected(sim::Service::CreateNewFile, reply)) return reply;
    sim::Resolved resolved = sim::Resolve(name);
    if (resolved.error == kDosPathNotFound) return sim::Failed(resolved.error, resolved.error);
    if (resolved.error == 0 && resolved.kind != Handle::Kind::File) return sim::Failed(kDosFileExists, kDosFileExists);
    if (resolved.error != 0) return sim::Failed(resolved.error, resolved.error);
    if (TheDos->files.count(resolved.path) != 0 || TheDos->directories.count(resolved.path) != 0) {
        return sim::Failed(kDosFileExists, kDosFileExists);
    }
    if (sim::TooManyHandles()) return sim::Failed(kDosTooManyOpenFiles, kDosTooManyOpenFiles);
    TheDos->files[resolved.path];
    Handle handle;
    handle.reading = handle.writing = true;
    handle.path = resolved.path;
    return sim::Done(sim::NewHandle(handle));
}

DosReply OsCommitFile(uint16_t number) {
    DosReply reply;
    if (sim::Injected(sim::Service::CommitFile, reply)) return reply;
    if (TheDos->handles.count(number) == 0) return sim::Failed(6, 6);
    return sim::Done(0);
}

// 41h: a file of the name, not a directory, not read-only; under SHARE not
// one another program holds.
DosReply OsDeleteFile(const char* name) {
    DosReply reply;
    if (sim::Injected(sim::Service::DeleteFile, reply)) return reply;
    sim::Resolved resolved = sim::Resolve(name);
    if (resolved.error != 0) return sim::Failed(resolved.error, resolved.error);
    if (resolved.kind != Handle::Kind::File) return sim::Failed(kDosFileNotFound, kDosFileNotFound);
    auto found = TheDos->files.find(resolved.path);
    if (found == TheDos->files.end()) return sim::Failed(kDosFileNotFound, kDosFileNotFound);
    if (found->second.readOnly) return sim::Failed(kDosAccessDenied, kDosAccessDenied);
    if (found->second.heldBy != sim::File::Holder::None && TheDos->version.major >= 3) {
        return sim::Failed(kDosAccessDenied, kDosSharingViolation);
    }
    TheDos->diskFree += found->second.bytes.size();
    TheDos->files.erase(found);
    return sim::Done(0);
}

// 56h: within a drive, to a name that does not exist.
DosReply OsRenameFile(const char* name, const char* newName) {
    DosReply reply;
    if (sim::Injected(sim::Service::RenameFile, reply)) return reply;
    sim::Resolved from = sim::Resolve(name);
    sim::Resolved to = sim::Resolve(newName);
    if (from.error != 0) return sim::Failed(from.error, from.error);
    if (to.error == kDosPathNotFound) return sim::Failed(to.error, to.error);
    auto found = TheDos->files.find(from.path);
    if (found == TheDos->files.end()) return sim::Failed(kDosFileNotFound, kDosFileNotFound);
    if (to.kind != Handle::Kind::File || to.path[0] != from.path[0]) return sim::Failed(0x11, 0x11);
    if (TheDos->files.count(to.path) != 0 || TheDos->directories.count(to.path) != 0) {
        return sim::Failed(kDosAccessDenied, kDosAccessDenied);
    }
    sim::File moved = found->second;
    TheDos->files.erase(found);
    TheDos->files[to.path] = moved;
    return sim::Done(0);
}

DosReply OsReadFile(uint16_t number, uint8_t* bytes, uint16_t count) {
    DosReply reply;
    if (sim::Injected(sim::Service::ReadFile, reply)) return reply;
    auto found = TheDos->handles.find(number);
    if (found == TheDos->handles.end()) return sim::Failed(6, 6);
    Handle& handle = found->second;
    if (!handle.reading) return sim::Failed(kDosAccessDenied, kDosAccessDenied);
    const std::string* source = nullptr;
    static const std::string kNothing;
    switch (handle.kind) {
        case Handle::Kind::File: {
            sim::File& file = TheDos->files[handle.path];
            if (file.locked && TheDos->version.major >= 3) return sim::Failed(kDosAccessDenied, kDosLockViolation);
            if (file.holeLength != 0) return sim::ReadAroundTheHole(file, handle, bytes, count);
            source = &file.bytes;
            break;
        }
        case Handle::Kind::StandardInput:
        case Handle::Kind::Console:
            source = &TheDos->standardInput;
            break;
        case Handle::Kind::Null:
            if (TheDos->nulReadsWithoutEnd) {
                memset(bytes, 0, count);
                return sim::Done(count);
            }
            source = &kNothing;
            break;
        default:
            source = &kNothing;
    }
    size_t available = handle.position < source->size() ? source->size() - handle.position : 0;
    size_t moved = std::min<size_t>(available, count);
    memcpy(bytes, source->data() + handle.position, moved);
    if (handle.kind == Handle::Kind::File) {
        std::vector<int>& timesRead = TheDos->files[handle.path].timesRead;
        timesRead.resize(source->size());
        for (size_t i = 0; i < moved; ++i) ++timesRead[handle.position + i];
    }
    handle.position += moved;
    return sim::Done(static_cast<uint16_t>(moved));
}

DosReply OsWriteFile(uint16_t number, const uint8_t* bytes, uint16_t count) {
    DosReply reply;
    int shortCount = -1;
    if (sim::Injected(sim::Service::WriteFile, reply, &shortCount)) return reply;
    if (shortCount >= 0) count = static_cast<uint16_t>(std::min<int>(count, shortCount));
    auto found = TheDos->handles.find(number);
    if (found == TheDos->handles.end()) return sim::Failed(6, 6);
    Handle& handle = found->second;
    if (!handle.writing) return sim::Failed(kDosAccessDenied, kDosAccessDenied);
    if (handle.kind == Handle::Kind::StandardOutput || handle.kind == Handle::Kind::Console) {
        for (uint16_t i = 0; i < count; ++i) {
            TheDos->standardOutput += static_cast<char>(bytes[i]);
            if (handle.kind == Handle::Kind::Console || (TheDos->standardOutputInfo & kDeviceIsCharacterDevice) != 0) {
                sim::Teletype(bytes[i]);
            }
        }
        return sim::Done(count);
    }
    if (handle.kind != Handle::Kind::File) return sim::Done(count);
    sim::File& file = TheDos->files[handle.path];
    if (file.locked && TheDos->version.major >= 3) return sim::Failed(kDosAccessDenied, kDosLockViolation);
    if (count == 0) {
        if (handle.position < file.bytes.size()) {
            TheDos->diskFree += file.bytes.size() - handle.position;
            file.bytes.resize(handle.position);
        }
        return sim::Done(0);
    }
    size_t end = handle.position + count;
    size_t growth = end > file.bytes.size() ? end - file.bytes.size() : 0;
    size_t moved = count;
    if (growth > TheDos->diskFree) {
        moved -= growth - TheDos->diskFree;
        growth = TheDos->diskFree;
    }
    TheDos->diskFree -= growth;
    if (file.bytes.size() < handle.position + moved) file.bytes.resize(handle.position + moved);
    memcpy(file.bytes.data() + handle.position, bytes, moved);
    handle.position += moved;
    return sim::Done(static_cast<uint16_t>(moved));
}

DosReply OsMoveToEnd(uint16_t number, uint32_t& position) {
    position = 0;
    DosReply reply;
    if (sim::Injected(sim::Service::MoveToEnd, reply)) return reply;
    auto found = TheDos->handles.find(number);
    if (found == TheDos->handles.end()) return sim::Failed(6, 6);
    Handle& handle = found->second;
    if (handle.kind == Handle::Kind::File) handle.position = TheDos->files[handle.path].Size();
    position = static_cast<uint32_t>(handle.position);
    return sim::Done(static_cast<uint16_t>(handle.position & 0xFFFF));
}

DosReply OsMoveTo(uint16_t number, uint32_t offset) {
    DosReply reply;
    if (sim::Injected(sim::Service::MoveTo, reply)) return reply;
    auto found = TheDos->handles.find(number);
    if (found == TheDos->handles.end()) return sim::Failed(6, 6);
    Handle& handle = found->second;
    if (handle.kind == Handle::Kind::File) handle.position = offset;
    return sim::Done(static_cast<uint16_t>(offset & 0xFFFF));
}

DosReply OsCloseFile(uint16_t number) {
    DosReply reply;
    if (sim::Injected(sim::Service::CloseFile, reply)) return reply;
    if (TheDos->handles.erase(number) == 0) return sim::Failed(6, 6);
    return sim::Done(0);
}

uint16_t OsGetExtendedError() {
    TheDos->extendedErrorAsked = true;
    return TheDos->extendedError;
}

uint8_t OsGetCurrentDrive() {
    return static_cast<uint8_t>(TheDos->currentDrive - 'A');
}

DosReply OsGetFreeDiskSpace(uint8_t drive) {
    DosReply reply;
    if (sim::Injected(sim::Service::GetDiskSpace, reply)) return reply;
    char letter = drive == 0 ? TheDos->currentDrive : static_cast<char>('A' + drive - 1);
    if (TheDos->drives.count(letter) == 0) return sim::Done(0xFFFF);
    return sim::Done(1);
}

DosReply OsGetDiskSpace(const char* fullName, DiskSpace& space) {
    space = {};
    DosReply reply;
    if (sim::Injected(sim::Service::GetDiskSpace, reply)) return reply;
    if (TheDos->drives.count(fullName[0]) == 0) return sim::Done(0xFFFF);
    uint64_t shown = TheDos->diskFreeShown >= 0 ? static_cast<uint64_t>(TheDos->diskFreeShown) : TheDos->diskFree;
    space = {sim::kSectorsPerCluster, static_cast<uint16_t>(std::min<uint64_t>(shown / sim::kClusterSize, 0xFFFF)),
             sim::kBytesPerSector};
    return sim::Done(space.sectorsPerCluster);
}

DosReply OsGetCurrentDirectory(uint8_t drive, char* directory, uint16_t size) {
    DosReply reply;
    if (sim::Injected(sim::Service::GetCurrentDirectory, reply)) return reply;
    char letter = drive == 0 ? TheDos->currentDrive : static_cast<char>('A' + drive - 1);
    if (TheDos->drives.count(letter) == 0) return sim::Failed(kDosInvalidDrive, kDosInvalidDrive);
    const std::string& current = TheDos->currentDirectory[letter];
    if (current.size() >= size) return sim::Failed(kDosInvalidDrive, kDosInvalidDrive);
    snprintf(directory, size, "%s", current.c_str());
    return sim::Done(0);
}

DosReply OsDirectConsoleOutput(uint8_t character) {
    DosReply reply;
    if (sim::Injected(sim::Service::DirectConsoleOutput, reply)) return reply;
    TheDos->standardOutput += static_cast<char>(character);
    if ((TheDos->standardOutputInfo & kDeviceIsCharacterDevice) != 0 &&
        (TheDos->standardOutputInfo & (kDeviceIsConsoleInput | kDeviceIsConsoleOutput)) != 0) {
        sim::Teletype(character);
    }
    return sim::Done(character);
}

uint8_t OsFlushKeysAndReadKey() {
    TheDos->typedAhead.clear();
    TheDos->keyboardBuffer.clear();
    if (TheDos->keysAfterPrompt.empty()) {
        TheDos->keyAwaitedWithNoneComing = true;
        return 0;
    }
    TheDos->keyboardBuffer = TheDos->keysAfterPrompt.front();
    TheDos->keysAfterPrompt.pop_front();
    ++TheDos->keysRead;
    uint8_t key = static_cast<uint8_t>(TheDos->keyboardBuffer[0]);
    TheDos->keyboardBuffer.erase(0, 1);
    return key;
}

void OsFlushKeys() {
    TheDos->typedAhead.clear();
    TheDos->keyboardBuffer.clear();
}

bool OsGetBreakChecking() {
    return TheDos->breakChecking;
}

void OsSetBreakChecking(bool on) {
    TheDos->breakChecking = on;
}

DosVector OsGetVector(uint8_t interrupt) {
    return TheDos->vectors[interrupt];
}

void OsSetVector(uint8_t interrupt, DosVector handler) {
    if (interrupt == kCriticalErrorInterrupt) ++TheDos->vectorServiceWrites24h;
    TheDos->vectors[interrupt] = handler;
}

DosVector OsReadVectorTable(uint8_t interrupt) {
    return TheDos->vectors[interrupt];
}

void OsWriteVectorTable(uint8_t interrupt, DosVector handler) {
    if (interrupt == kCriticalErrorInterrupt) ++TheDos->vectorTableWrites24h;
    TheDos->vectors[interrupt] = handler;
}

DosReply OsResetDisk() {
    ++TheDos->calls[sim::Service::ResetDisk];
    TheDos->criticalHandlerAtReset = TheDos->vectors[0x24];
    return sim::Done(0);
}

void OsTerminate(uint8_t status) {
    TheDos->exitStatus = status;
    if (!sim::Running) abort();
    throw sim::ProcessEnded{};
}

void OsClearScreen() {
    TheDos->screenTouched = true;
    std::fill(TheDos->screen.begin(), TheDos->screen.end(), sim::Cell{});
    TheDos->cursorRow = 1;
    TheDos->cursorColumn = 1;
}

void OsSetCursor(uint8_t row, uint8_t column) {
    TheDos->screenTouched = true;
    TheDos->cursorRow = row;
    TheDos->cursorColumn = column;
}

void OsWriteScreenLine(const uint8_t* bytes, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) sim::Teletype(bytes[i]);
    if (count != 0 && TheDos->cursorColumn == 1) return;  // wrapped at the edge already
    sim::Teletype('\r');
    sim::Teletype('\n');
}

DosVector OsCodeLocation(const void* returnAddress) {
    return {sim::kProgramSegment, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(returnAddress) & 0xFFFF)};
}
