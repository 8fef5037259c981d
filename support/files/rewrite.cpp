// Rewriting a file with one line. The room on the disk is asked before
// anything is written, so that a disk too full to hold the new content leaves
// the old content as it was instead of half of the new.
#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/file_records.h"

namespace {

uint32_t WholeClusters(uint32_t bytes, uint32_t clusterSize) {
    return bytes / clusterSize + (bytes % clusterSize != 0 ? 1 : 0);
}

// Whether the disk that holds the file open for writing can take `newBytes`
// in place of what it holds now: its free clusters and the file's own. The
// file is measured at its end and put back at its start, where the rewrite
// cuts it; one that cannot be put back is error 63. A device, a pipe (whose
// end cannot be found) and a drive that cannot answer (a network drive, say)
// are taken to have room.
bool RoomFor(OpenFileRecord& record, uint32_t newBytes) {
    if (record.characterDevice) return true;
    uint32_t heldBytes;
    DosReply toEnd = OsMoveToEnd(record.handle, heldBytes);
    EndRunIfAbandoned(toEnd);
    if (toEnd.failed) return true;
    RequireDone(OsMoveTo(record.handle, 0), DosFailure::Move);
    DiskSpace space;
    DosReply asked = OsGetDiskSpace(record.fullName.bytes, space);
    EndRunIfAbandoned(asked);
    if (asked.failed || asked.value == 0xFFFF) return true;
    uint32_t clusterSize = static_cast<uint32_t>(space.sectorsPerCluster) * space.bytesPerSector;
    if (clusterSize == 0) return true;
    return WholeClusters(newBytes, clusterSize) <= WholeClusters(heldBytes, clusterSize) + space.freeClusters;
}

}  // namespace

ENTRY_POINT void RewriteWithLine(TextView name, uint16_t fileNumber, TextView line, LineEnding ending, bool writes) {
    NOTE_FAILING_CALL();
    OpenFileRecord* record = OpenNamed(name, fileNumber, OpenMode::ForWriting, writes);
    if (record == nullptr) return;
    // Until the room is known, a failure that ends the run closes the file
    // as it was: it is not cut yet.
    bool cuts = record->writing.emptyPending;
    record->writing.emptyPending = false;
    bool room = RoomFor(*record, line.length + uint32_t{LineEndLength(ending)});
    if (!room || !writes) {
        Close(*record);
        if (!room) FatalError(kErrorDiskFull);
        return;
    }
    record->writing.emptyPending = cuts;
    PutLine(*record, line, ending);
    Close(*record);
}
