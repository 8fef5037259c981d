#include "support/fail/dos_answers.h"

#include "support/fail/error_numbers.h"

DosVersion RunningDosVersion;

namespace {

enum class Then : uint8_t {
    Stands,            // the row's number
    ViolationGives70,  // 70 instead when DOS reports a sharing or lock violation
    NoEntryGives67,    // 67 instead when no directory entry could be made
};

constexpr uint8_t kAnyCode = 0xFF;

struct ErrorRow {
    DosFailure failing;
    // DOS's error code, or for a critical error its code; kAnyCode: every code
    // the rows before it left. Every code that tells rows apart is below FFh.
    uint8_t code;
    uint16_t errorNumber;
    Then then;
};

// The first row that matches gives the number.
constexpr ErrorRow kErrorTable[] = {
    {DosFailure::OpenToRead, kDosFileNotFound, kErrorFileNotFound, Then::Stands},
    {DosFailure::OpenToRead, kDosPathNotFound, kErrorPathNotFound, Then::Stands},
    {DosFailure::OpenToRead, kDosTooManyOpenFiles, kErrorTooManyFiles, Then::Stands},
    {DosFailure::OpenToRead, kDosAccessDenied, kErrorAccessDenied, Then::ViolationGives70},
    {DosFailure::OpenToRead, kDosSharingViolation, kErrorPermissionDenied, Then::Stands},
    {DosFailure::OpenToRead, kAnyCode, kErrorFileNotFound, Then::Stands},
    // A file still missing after it was made: no directory entry to be had.
    {DosFailure::OpenToWrite, kDosFileNotFound, kErrorTooManyFiles, Then::Stands},
    {DosFailure::OpenToWrite, kDosPathNotFound, kErrorPathNotFound, Then::Stands},
    {DosFailure::OpenToWrite, kDosTooManyOpenFiles, kErrorTooManyFiles, Then::Stands},
    {DosFailure::OpenToWrite, kDosAccessDenied, kErrorAccessDenied, Then::ViolationGives70},
    {DosFailure::OpenToWrite, kAnyCode, kErrorTooManyFiles, Then::Stands},
    {DosFailure::Create, kDosAccessDenied, kErrorAccessDenied, Then::NoEntryGives67},
    {DosFailure::Create, kAnyCode, kErrorTooManyFiles, Then::Stands},
    {DosFailure::CloseCreated, kAnyCode, kErrorAccessDenied, Then::ViolationGives70},
    {DosFailure::DiskTransfer, kAnyCode, kErrorAccessDenied, Then::ViolationGives70},
    {DosFailure::DeviceTransfer, kAnyCode, kErrorDeviceIo, Then::Stands},
    {DosFailure::DeviceInformation, kAnyCode, kErrorAccessDenied, Then::Stands},
    {DosFailure::RawMode, kAnyCode, kErrorDeviceIo, Then::Stands},
    {DosFailure::Move, kAnyCode, kErrorBadPosition, Then::Stands},
    {DosFailure::Replace, kDosPathNotFound, kErrorPathNotFound, Then::Stands},
    {DosFailure::Replace, kAnyCode, kErrorAccessDenied, Then::ViolationGives70},
    {DosFailure::CriticalOnDisk, kCriticalWriteProtected, kErrorPermissionDenied, Then::Stands},
    {DosFailure::CriticalOnDisk, kCriticalBadUnit, kErrorBadDrive, Then::Stands},
    {DosFailure::CriticalOnDisk, kCriticalNotReady, kErrorDiskNotReady, Then::Stands},
    {DosFailure::CriticalOnDisk, kCriticalUnknownMedia, kErrorDiskMedia, Then::Stands},
    {DosFailure::CriticalOnDisk, kCriticalOutOfPaper, kErrorOutOfPaper, Then::Stands},
    {DosFailure::CriticalOnDisk, kCriticalWriteFault, kErrorDeviceFault, Then::Stands},
    {DosFailure::CriticalOnDisk, kAnyCode, kErrorDeviceIo, Then::Stands},
    {DosFailure::CriticalOnCharacterDevice, kCriticalWriteProtected, kErrorPermissionDenied, Then::Stands},
    {DosFailure::CriticalOnCharacterDevice, kCriticalBadUnit, kErrorBadDrive, Then::Stands},
    {DosFailure::CriticalOnCharacterDevice, kCriticalNotReady, kErrorDeviceTimeout, Then::Stands},
    {DosFailure::CriticalOnCharacterDevice, kCriticalOutOfPaper, kErrorOutOfPaper, Then::Stands},
    {DosFailure::CriticalOnCharacterDevice, kCriticalWriteFault, kErrorDeviceFault, Then::Stands},
    {DosFailure::CriticalOnCharacterDevice, kAnyCode, kErrorDeviceIo, Then::Stands},
};

constexpr bool EveryFailureEndsWithAnyCode() {
    for (uint8_t kind = 0; kind <= static_cast<uint8_t>(DosFailure::CriticalOnCharacterDevice); ++kind) {
        bool ends = false;
        for (const ErrorRow& row : kErrorTable) {
            if (static_cast<uint8_t>(row.failing) == kind && row.code == kAnyCode) ends = true;
        }
        if (!ends) return false;
    }
    return true;
}
static_assert(EveryFailureEndsWithAnyCode(), "every failure needs a row for the codes no other row names");

const ErrorRow& RowFor(DosFailure failing, uint16_t code) {
    for (const ErrorRow& row : kErrorTable) {
        if (row.failing == failing && (row.code == code || row.code == kAnyCode)) return row;
    }
    return kErrorTable[0];  // not reached, by the check above
}

bool NoDirectoryEntry() {
    return RunningDosVersion.major < 3 || OsGetExtendedError() == kDosCannotMakeDirectoryEntry;
}

}  // namespace

bool SharingViolationReported() {
    if (RunningDosVersion.major < 3) return false;
    uint16_t extended = OsGetExtendedError();
    return extended == kDosSharingViolation || extended == kDosLockViolation;
}

uint16_t RefusalErrorNumber(DosFailure failure, uint16_t dosCode) {
    const ErrorRow& row = RowFor(failure, dosCode);
    switch (row.then) {
        case Then::ViolationGives70:
            return SharingViolationReported() ? kErrorPermissionDenied : row.errorNumber;
        case Then::NoEntryGives67:
            return NoDirectoryEntry() ? kErrorTooManyFiles : row.errorNumber;
        case Then::Stands:
            break;
    }
    return row.errorNumber;
}

uint16_t CriticalErrorNumber(CriticalErrorReport report, bool sharingViolation) {
    if (sharingViolation) return kErrorPermissionDenied;
    return RowFor(report.characterDevice ? DosFailure::CriticalOnCharacterDevice : DosFailure::CriticalOnDisk,
                  report.code)
        .errorNumber;
}
