// The int 21h services of the program, on DOS itself.
#include "platform/dos/dos_call.h"

DosReply CallDos(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    return ShortReply(DosCallShort(ax, bx, cx, dx));
}

DosReply CallDos(DosRegisters& registers) {
    if (DosCall(&registers) != 0) return {0, false, true, CriticalErrorStruck()};
    return {static_cast<uint16_t>(registers.eax), (registers.flags & 1) != 0, false, {}};
}

DosVersion OsGetVersion() {
    uint16_t version = CallDos(0x3000).value;
    return {static_cast<uint8_t>(version & 0xFF), static_cast<uint8_t>(version >> 8)};
}

DosReply OsGetDeviceInformation(uint16_t handle) {
    DosRegisters registers{};
    registers.eax = 0x4400;
    registers.ebx = handle;
    DosReply reply = CallDos(registers);
    if (!reply.failed && !reply.abandoned) reply.value = static_cast<uint16_t>(registers.edx);
    return reply;
}

DosReply OsSetDeviceInformation(uint16_t handle, uint16_t info) {
    return CallDos(0x4401, handle, 0, static_cast<uint16_t>(info & 0x00FF));
}

DosReply OsOpenFile(const char* name, uint8_t mode) {
    return CallDos(static_cast<uint16_t>(0x3D00 | mode), 0, 0, OffsetOf(name));
}

DosReply OsCreateFile(const char* name, uint16_t attributes) {
    return CallDos(0x3C00, 0, attributes, OffsetOf(name));
}

// Every block of the log passes here: the gate is called directly.
DosReply OsReadFile(uint16_t handle, uint8_t* bytes, uint16_t count) {
    return ShortReply(DosCallShort(0x3F00, handle, count, OffsetOf(bytes)));
}

DosReply OsWriteFile(uint16_t handle, const uint8_t* bytes, uint16_t count) {
    return CallDos(0x4000, handle, count, OffsetOf(bytes));
}

DosReply OsMoveToEnd(uint16_t handle, uint32_t& position) {
    DosRegisters registers{};
    registers.eax = 0x4202;
    registers.ebx = handle;
    DosReply reply = CallDos(registers);
    position = (registers.edx & 0xFFFF) << 16 | (registers.eax & 0xFFFF);
    return reply;
}

DosReply OsMoveTo(uint16_t handle, uint32_t offset) {
    return CallDos(0x4200, handle, static_cast<uint16_t>(offset >> 16), static_cast<uint16_t>(offset & 0xFFFF));
}

DosReply OsCloseFile(uint16_t handle) {
    return CallDos(0x3E00, handle);
}

DosReply OsCreateNewFile(const char* name) {
    return CallDos(0x5B00, 0, 0, OffsetOf(name));
}

DosReply OsCommitFile(uint16_t handle) {
    return CallDos(0x6800, handle);
}

DosReply OsDeleteFile(const char* name) {
    return CallDos(0x4100, 0, 0, OffsetOf(name));
}

// DOS keeps the changed directory entries in its buffers: they are written
// out at once, so that the rename is on the disk when it is answered.
DosReply OsRenameFile(const char* name, const char* newName) {
    DosRegisters registers{};
    registers.eax = 0x5600;
    registers.edx = OffsetOf(name);
    registers.edi = OffsetOf(newName);
    DosReply renamed = CallDos(registers);
    if (renamed.failed || renamed.abandoned) return renamed;
    DosReply reset = OsResetDisk();
    return reset.abandoned ? reset : renamed;
}

uint16_t OsGetExtendedError() {
    return CallDos(0x5900, 0).value;
}

uint8_t OsGetCurrentDrive() {
    return static_cast<uint8_t>(CallDos(0x1900).value & 0xFF);
}

// 36h tells an invalid drive by AX = FFFFh alone: the carry comes back as it
// happens to be.
DosReply OsGetFreeDiskSpace(uint8_t drive) {
    DosReply reply = CallDos(0x3600, 0, 0, drive);
    reply.failed = false;
    return reply;
}

DosReply OsGetDiskSpace(const char* fullName, DiskSpace& space) {
    DosRegisters registers{};
    registers.eax = 0x3600;
    registers.edx = static_cast<uint8_t>(fullName[0] - 'A' + 1);
    DosReply reply = CallDos(registers);
    reply.failed = false;
    space = {static_cast<uint16_t>(registers.eax), static_cast<uint16_t>(registers.ebx),
             static_cast<uint16_t>(registers.ecx)};
    return reply;
}

// DOS writes 64 bytes at most, which every caller has room for.
DosReply OsGetCurrentDirectory(uint8_t drive, char* directory, uint16_t /*size*/) {
    DosRegisters registers{};
    registers.eax = 0x4700;
    registers.edx = drive;
    registers.esi = OffsetOf(directory);
    return CallDos(registers);
}

// 06h would take FFh as a request to read, but the program writes none: its
// texts are ASCII, and a value it shows has its bytes from 7Fh on as <XX>.
// It reports no failure: the carry comes back as it happens to be.
DosReply OsDirectConsoleOutput(uint8_t character) {
    DosReply reply = CallDos(0x0600, 0, 0, character);
    reply.failed = false;
    return reply;
}

uint8_t OsFlushKeysAndReadKey() {
    return static_cast<uint8_t>(CallDos(0x0C07).value & 0xFF);
}

void OsFlushKeys() {
    CallDos(0x0C00);
}

bool OsGetBreakChecking() {
    DosRegisters registers{};
    registers.eax = 0x3300;
    CallDos(registers);
    return (registers.edx & 0xFF) != 0;
}

void OsSetBreakChecking(bool on) {
    CallDos(0x3301, 0, 0, on ? 1 : 0);
}

DosVector OsGetVector(uint8_t interrupt) {
    return GetVector(interrupt);
}

void OsSetVector(uint8_t interrupt, DosVector handler) {
    SetVector(interrupt, handler);
}

DosReply OsResetDisk() {
    return CallDos(0x0D00);
}

void OsTerminate(uint8_t status) {
    if (OsGetVersion().major < 2) __asm__ volatile("int $0x20");
    __asm__ volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | status)));
    __builtin_unreachable();
}

DosVector OsReadVectorTable(uint8_t interrupt) {
    uint16_t at = static_cast<uint16_t>(interrupt * 4);
    return {PeekWord(0, static_cast<uint16_t>(at + 2)), PeekWord(0, at)};
}

void OsWriteVectorTable(uint8_t interrupt, DosVector handler) {
    uint16_t at = static_cast<uint16_t>(interrupt * 4);
    __asm__ volatile("cli" ::: "memory");
    PokeWord(0, at, handler.offset);
    PokeWord(0, static_cast<uint16_t>(at + 2), handler.segment);
    __asm__ volatile("sti" ::: "memory");
}
