// Opening and closing text line files.
#include "support/files/file_open_close.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/file_reading.h"
#include "support/files/file_records.h"
#include "support/files/file_writing.h"
#include "support/probe/file_exists.h"
#include "support/text/bytes.h"
#include "support/text/letters.h"

namespace {

struct ServiceDeviceName {
    char name[5];
    ServiceDevice device;  // None: a device the program does not serve
};

constexpr ServiceDeviceName kServiceDevices[] = {
    {"KYBD", ServiceDevice::Keyboard}, {"SCRN", ServiceDevice::Screen}, {"CONS", ServiceDevice::Console},
    {"COM1", ServiceDevice::None},     {"COM2", ServiceDevice::None},   {"LPT1", ServiceDevice::None},
    {"LPT2", ServiceDevice::None},     {"LPT3", ServiceDevice::None},   {"PIPE", ServiceDevice::None},
};

// A name whose fifth character is a colon and whose first four name one of
// the service devices, in any case; what follows the colon is not looked at.
const ServiceDeviceName* ServiceDeviceNamed(TextView name) {
    if (name.length < 5 || name.bytes[4] != ':') return nullptr;
    for (const ServiceDeviceName& entry : kServiceDevices) {
        bool matches = true;
        for (uint8_t i = 0; i < 4 && matches; ++i) {
            matches = UpperCase(name.bytes[i]) == static_cast<uint8_t>(entry.name[i]);
        }
        if (matches) return &entry;
    }
    return nullptr;
}

OpenFileRecord& OpenServiceDevice(const ServiceDeviceName& entry, uint16_t fileNumber, OpenMode mode) {
    if (entry.device == ServiceDevice::None) FatalError(kErrorDeviceNotServed);
    bool serves = mode == OpenMode::ForReading ? entry.device == ServiceDevice::Keyboard
                                               : entry.device != ServiceDevice::Keyboard;
    if (!serves) FatalError(kErrorBadFileMode);
    OpenFileRecord* free = FindFreeRecord();
    if (free == nullptr) FatalError(kErrorNoFileRecord);
    OpenFileRecord& record = *free;
    FillRecord(record, fileNumber, mode, entry.device == ServiceDevice::Keyboard ? 0 : 1);
    record.device = entry.device;
    record.characterDevice = true;
    record.bufferSize = 1;
    return record;
}

// Another file number holding the same full name in a mode that rules this
// opening out: any mode for writing, a writer for reading.
bool ConflictsWithOpenFile(const FullName& name, OpenMode mode) {
    for (uint8_t slot = 0; slot < kFileSlots; ++slot) {
        const OpenFileRecord& record = RecordInSlot(slot);
        if (record.state != RecordState::Open || record.device != ServiceDevice::None) continue;
        if (mode == OpenMode::ForReading && record.mode != OpenMode::ForWriting) continue;
        if (record.fullName.length == name.length &&
            SameBytes(reinterpret_cast<const uint8_t*>(record.fullName.bytes),
                      reinterpret_cast<const uint8_t*>(name.bytes), name.length)) {
            return true;
        }
    }
    return false;
}

// A missing file to be written is made first, with normal attributes, and
// its new handle closed at once; `holder`, the free record the file is to be
// opened under, holds the handle meanwhile.
void CreateMissingFile(OpenFileRecord& holder) {
    DosReply created = OsCreateFile(holder.fullName.bytes, 0);
    RequireDone(created, DosFailure::Create);
    holder.state = RecordState::Created;
    holder.handle = created.value;
    DosReply closed = OsCloseFile(created.value);
    EndRunIfAbandoned(closed);
    holder.state = RecordState::Free;
    if (closed.failed) FatalError(RefusalErrorNumber(DosFailure::CloseCreated, closed.value));
}

// The file's handle, or false for a missing file to be written that is not
// to be made; `record`, free, holds its full name. A log is opened however
// its writer holds it.
bool OpenHandle(OpenFileRecord& record, OpenMode mode, FileKind kind, bool makeMissing, uint16_t& handle) {
    const FullName& name = record.fullName;
    if (mode == OpenMode::ForReading) {
        DosReply opened =
            kind == FileKind::Log ? OpenToReadAsHeld(name.bytes) : OsOpenFile(name.bytes, kOpenForReading);
        RequireDone(opened, DosFailure::OpenToRead);
        handle = opened.value;
        return true;
    }
    DosReply opened = OsOpenFile(name.bytes, kOpenForWriting);
    if (opened.failed && !opened.abandoned && opened.value == kDosFileNotFound) {
        if (!makeMissing) return false;
        CreateMissingFile(record);
        opened = OsOpenFile(name.bytes, kOpenForWriting);
    }
    RequireDone(opened, DosFailure::OpenToWrite);
    handle = opened.value;
    return true;
}

// A character device is read and written a byte at a time, in raw mode.
void NoteDevice(OpenFileRecord& record) {
    DosReply info = OsGetDeviceInformation(record.handle);
    RequireDone(info, DosFailure::DeviceInformation);
    if ((info.value & kDeviceIsCharacterDevice) == 0) return;
    record.characterDevice = true;
    record.bufferSize = 1;
    RequireDone(OsSetDeviceInformation(record.handle, static_cast<uint16_t>((info.value & 0x00FF) | kDeviceIsRaw)),
                DosFailure::RawMode);
}

}  // namespace

void FillRecord(OpenFileRecord& record, uint16_t fileNumber, OpenMode mode, uint16_t handle) {
    record.state = RecordState::Open;
    record.fileNumber = static_cast<uint8_t>(fileNumber);
    record.mode = mode;
    record.handle = handle;
    record.reading.moreData = true;
    record.buffer = OsFileBlock(SlotOf(record));
    record.bufferSize = mode == OpenMode::ForReading ? OsDiskReadBlockSize(SlotOf(record)) : kWriteBlockSize;
}

OpenFileRecord* OpenNamed(TextView name, uint16_t fileNumber, OpenMode mode, FileKind kind, bool makeMissing) {
    if (!IsFileNumber(fileNumber)) FatalError(kErrorBadFileNumber);
    if (FindRecord(fileNumber) != nullptr) FatalError(kErrorFileAlreadyOpen);
    if (name.length == 0) FatalError(kErrorEmptyFileName);
    if (const ServiceDeviceName* device = ServiceDeviceNamed(name))
        return &OpenServiceDevice(*device, fileNumber, mode);

    OpenFileRecord* free = FindFreeRecord();
    if (free == nullptr) FatalError(kErrorNoFileRecord);
    OpenFileRecord& record = *free;
    record.fullName = {OsNameRoom(SlotOf(record)), 0};
    if (uint16_t error = BuildFullName(name, record.fullName)) FatalError(error);
    if (ConflictsWithOpenFile(record.fullName, mode)) FatalError(kErrorFileAlreadyOpen);

    uint16_t handle;
    if (!OpenHandle(record, mode, kind, makeMissing, handle)) return nullptr;
    FillRecord(record, fileNumber, mode, handle);
    record.state = RecordState::Opening;
    NoteDevice(record);
    record.state = RecordState::Open;
    record.writing.emptyPending = mode == OpenMode::ForWriting && !record.characterDevice;
    return &record;
}

void CloseHandle(OpenFileRecord& record) {
    record.state = RecordState::Closing;
    FinishWriting(record, Replies::Checked);
    if (record.device == ServiceDevice::None) {
        DosReply closed = OsCloseFile(record.handle);
        EndRunIfAbandoned(closed);
        record.state = RecordState::Closed;
        if (closed.failed) {
            uint16_t error = RefusalErrorNumber(TransferOf(record), closed.value);
            CloseQuietly(record);
            FatalError(error);
        }
    }
    record.state = RecordState::Closed;
}

void Close(OpenFileRecord& record) {
    CloseHandle(record);
    record = OpenFileRecord{};
}

void ReleaseFilesInTransition() {
    for (uint8_t slot = 0; slot < kFileSlots; ++slot) {
        OpenFileRecord& record = RecordInSlot(slot);
        if (record.state != RecordState::Free && record.state != RecordState::Open) CloseQuietly(record);
    }
}

// A file just made holds no output yet, and a rewrite's new file is removed.
void CloseOpenFiles() {
    for (uint8_t slot = 0; slot < kFileSlots; ++slot) {
        OpenFileRecord& record = RecordInSlot(slot);
        if (record.state == RecordState::Free) continue;
        if (record.state != RecordState::Created && !record.writing.replacing) FinishWriting(record, Replies::Ignored);
        CloseQuietly(record);
    }
}

RAISES_NO_ERROR void PrepareFiles() {
    GiveFatalEndFileSteps(CloseOpenFiles, ReleaseFilesInTransition);
}

ENTRY_POINT void OpenFile(TextView name, uint16_t fileNumber, OpenMode mode, FileKind kind) {
    NOTE_FAILING_CALL();
    OpenFileRecord* record = OpenNamed(name, fileNumber, mode, kind, true);
    record->reading.dropsCtrlZ = mode == OpenMode::ForReading && kind == FileKind::Log;
}

ENTRY_POINT void CloseFile(uint16_t fileNumber) {
    NOTE_FAILING_CALL();
    OpenFileRecord* found = FindRecord(fileNumber);
    if (found != nullptr) Close(*found);
}
