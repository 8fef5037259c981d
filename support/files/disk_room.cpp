// Room on the disk for rewriting a file: asked before the file is touched, so
// that a disk too full to hold the new content leaves the old content as it
// was instead of half of the new.
#include "support/files/file_records.h"
#include "support/run/error_numbers.h"
#include "support/run/fatal_error.h"

namespace {

uint32_t WholeClusters(uint32_t bytes, uint32_t clusterSize) {
    return bytes / clusterSize + (bytes % clusterSize != 0 ? 1 : 0);
}

}  // namespace

// The reader's file position is put back, so reading could go on.
ENTRY_POINT uint32_t LengthOfFile(uint16_t fileNumber) {
    NOTE_FAILING_CALL();
    OpenFileRecord& record = RecordOf(fileNumber);
    if (record.mode != OpenMode::ForReading) FatalError(kErrorBadFileMode);
    if (record.characterDevice) return kUnknownLength;
    uint32_t length;
    DosReply toEnd = OsMoveToEnd(record.handle, length);
    EndRunIfAbandoned(toEnd);
    DosReply back = OsMoveTo(record.handle, record.reading.bufferOffset + record.reading.readCount);
    EndRunIfAbandoned(back);
    // A pipe has no length, and its position cannot be moved.
    if (toEnd.failed || back.failed) return kUnknownLength;
    return length;
}

ENTRY_POINT void RequireRoomToRewrite(TextView name, uint32_t heldBytes, uint32_t newBytes) {
    NOTE_FAILING_CALL();
    if (heldBytes == kUnknownLength) return;
    FullName full;
    if (uint16_t error = BuildFullName(name, full)) FatalError(error);
    DiskSpace space;
    DosReply asked = OsGetDiskSpace(full.bytes, space);
    // A drive that cannot answer (a network drive, say) is written as it is.
    EndRunIfAbandoned(asked);
    if (asked.failed || asked.value == 0xFFFF) return;
    uint32_t clusterSize = static_cast<uint32_t>(space.sectorsPerCluster) * space.bytesPerSector;
    if (clusterSize == 0) return;
    if (WholeClusters(newBytes, clusterSize) > WholeClusters(heldBytes, clusterSize) + space.freeClusters) {
        FatalError(kErrorDiskFull);
    }
}
