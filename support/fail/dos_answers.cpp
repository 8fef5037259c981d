#include "support/fail/dos_answers.h"

#include "support/fail/error_numbers.h"

DosVersion RunningDosVersion;

namespace {

enum class NumberOverride : uint8_t {
    None,              // the row's number stands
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
    NumberOverride override;
};

// The first row that matches gives the number.
constexpr ErrorRow kErrorTable[] = {
    {DosFailure::OpenToRead, kDosFileNotFound, kErrorFileNotFound, NumberOverride::None},
    {DosFailure::OpenToRead, kDosPathNotFound, kErrorPathNotFound, NumberOverride::None},
    {DosFailure::OpenToRead, kDosTooManyOpenFiles, kErrorTooManyFiles, NumberOverride::None},
    {DosFailure::OpenToRead, kDosAccessDenied, kErrorAccessDenied, NumberOverride::ViolationGives70},
    {DosFailure::OpenToRead, kDosSharingViolation, kErrorPermissionDenied, NumberOverride::None},
    {DosFailure::OpenToRead, kAnyCode, kErrorFileNotFound, NumberOverride::None},
    // A file still missing after it was made: no directory entry to be had.
    {DosFailure::OpenToWrite, kDosFileNotFound, kErrorTooManyFiles, NumberOverride::None},
    {DosFailure::OpenToWrite, kDosPathNotFound, kErrorPathNotFound, NumberOverride::None},
    {DosFailure::OpenToWrite, kDosTooManyOpenFiles, kErrorTooManyFiles, NumberOverride::None},
    {DosFailure::OpenToWrite, kDosAccessDenied, kErrorAccessDenied, NumberOverride::ViolationGives70},
    {DosFailure::OpenToWrite, kAnyCode, kErrorTooManyFiles, NumberOverride::None},
    {DosFailure::Create, kDosAccessDenied, kErrorAccessDenied, NumberOverride::NoEntryGives67},
    {DosFailure::Create, kAnyCode, kErrorTooManyFiles, NumberOverride::None},
    {DosFailure::CloseCreated, kAnyCode, kErrorAccessDenied, NumberOverride::ViolationGives70},
    {DosFailure::DiskTransfer, kAnyCode, kErrorAccessDenied, NumberOverride::ViolationGives70},
    {DosFailure::DeviceTransfer, kAnyCode, kErrorDeviceIo, NumberOverride::None},
    {DosFailure::DeviceInformation, kAnyCode, kErrorAccessDenied, NumberOverride::None},
    {DosFailure::RawMode, kAnyCode, kErrorDeviceIo, NumberOverride::None},
    {DosFailure::Move, kAnyCode, kErrorBadPosition, NumberOverride::None},
    {DosFailure::Replace, kDosPathNotFound, kErrorPathNotFound, NumberOverride::None},
    {DosFailure::Replace, kAnyCode, kErrorAccessDenied, NumberOverride::ViolationGives70},
    {DosFailure::CriticalOnDisk, kCriticalWriteProtected, kErrorPermissionDenied, NumberOverride::None},
    {DosFailure::CriticalOnDisk, kCriticalBadUnit, kErrorBadDrive, NumberOverride::None},
    {DosFailure::CriticalOnDisk, kCriticalNotReady, kErrorDiskNotReady, NumberOverride::None},
    {DosFailure::CriticalOnDisk, kCriticalUnknownMedia, kErrorDiskMedia, NumberOverride::None},
    {DosFailure::CriticalOnDisk, kCriticalOutOfPaper, kErrorOutOfPaper, NumberOverride::None},
    {DosFailure::CriticalOnDisk, kCriticalWriteFault, kErrorDeviceFault, NumberOverride::None},
    {DosFailure::CriticalOnDisk, kAnyCode, kErrorDeviceIo, NumberOverride::None},
    {DosFailure::CriticalOnCharacterDevice, kCriticalWriteProtected, kErrorPermissionDenied, NumberOverride::None},
    {DosFailure::CriticalOnCharacterDevice, kCriticalBadUnit, kErrorBadDrive, NumberOverride::None},
    {DosFailure::CriticalOnCharacterDevice, kCriticalNotReady, kErrorDeviceTimeout, NumberOverride::None},
    {DosFailure::CriticalOnCharacterDevice, kCriticalOutOfPaper, kErrorOutOfPaper, NumberOverride::None},
    {DosFailure::CriticalOnCharacterDevice, kCriticalWriteFault, kErrorDeviceFault, NumberOverride::None},
    {DosFailure::CriticalOnCharacterDevice, kAnyCode, kErrorDeviceIo, NumberOverride::None},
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
    return !HasDos3Services() || OsGetExtendedError() == kDosCannotMakeDirectoryEntry;
}

}  // namespace

bool SharingViolationReported() {
    if (!HasDos3Services()) return false;
    uint16_t extended = OsGetExtendedError();
    return extended == kDosSharingViolation || extended == kDosLockViolation;
}

uint16_t RefusalErrorNumber(DosFailure failure, uint16_t dosCode) {
    const ErrorRow& row = RowFor(failure, dosCode);
    switch (row.override) {
        case NumberOverride::ViolationGives70:
            return SharingViolationReported() ? kErrorPermissionDenied : row.errorNumber;
        case NumberOverride::NoEntryGives67:
            return NoDirectoryEntry() ? kErrorTooManyFiles : row.errorNumber;
        case NumberOverride::None:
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
