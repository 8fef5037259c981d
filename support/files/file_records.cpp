#include "support/files/file_records.h"

#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/line_reader.h"

namespace {

OpenFileRecord FileRecords[kFileSlots];

}  // namespace

OpenFileRecord* FindRecord(uint16_t fileNumber) {
    if (!IsFileNumber(fileNumber)) return nullptr;
    for (OpenFileRecord& record : FileRecords) {
        if (record.state != RecordState::Free && record.fileNumber == fileNumber) return &record;
    }
    return nullptr;
}

OpenFileRecord& RecordOf(uint16_t fileNumber) {
    OpenFileRecord* record = FindRecord(fileNumber);
    if (record == nullptr) FatalError(kErrorBadFileNumber);
    return *record;
}

OpenFileRecord* FindFreeRecord() {
    for (OpenFileRecord& record : FileRecords) {
        if (record.state == RecordState::Free) return &record;
    }
    return nullptr;
}

OpenFileRecord& RecordInSlot(uint8_t slot) {
    return FileRecords[slot];
}

uint8_t SlotOf(const OpenFileRecord& record) {
    return static_cast<uint8_t>(&record - FileRecords);
}

DosFailure TransferOf(const OpenFileRecord& record) {
    return record.characterDevice ? DosFailure::DeviceTransfer : DosFailure::DiskTransfer;
}

void CloseQuietly(OpenFileRecord& record) {
    if (record.device == ServiceDevice::None && record.state != RecordState::Closed) OsCloseFile(record.handle);
    if (record.writing.replacing) OsDeleteFile(record.fullName.bytes);
    record = OpenFileRecord{};
}

RAISES_NO_ERROR void ForgetOpenFiles() {
    for (OpenFileRecord& record : FileRecords) record = OpenFileRecord{};
    ForgetNamedFile();
}
