// Rewriting a file with one line, so that a run stopped at any moment (a
// reset, a kill, a power cut) leaves it with its old content or with the
// line: the line goes to a new file beside it, committed to the disk and
// closed, which then takes the file's place by a rename. DOS renames to no
// name that exists, so there the old file is deleted first: a stop between
// the two leaves the new file alone, whole, under its own name. The file
// stays open to be written until then, so that a second run meets it held.
// A file that a new one would not replace as its user sees it (a device; on
// a host one with other links, another owner, or in a directory the run may
// not write), or a disk without room for a second copy, is rewritten in
// place, cut and then written, as it always was.
//
// The room on the disk is asked before anything is written, so that a disk
// too full for the new content leaves the old content as it was instead of
// half of the new.
#include "support/fail/error_numbers.h"
#include "support/fail/fatal_error.h"
#include "support/files/file_open_close.h"
#include "support/files/file_records.h"
#include "support/files/file_writing.h"
#include "support/files/line_writer.h"

namespace {

uint32_t WholeClusters(uint32_t bytes, uint32_t clusterSize) {
    return bytes / clusterSize + (bytes % clusterSize != 0 ? 1 : 0);
}

// What the disk that holds the file open for writing can take: `newBytes`
// beside what it holds now (a second copy), only in place of it, or not at
// all. The file is measured at its end and put back at its start, where an
// in-place rewrite cuts it; one that cannot be put back is error 63. A
// device, a pipe (whose end cannot be found) and a drive that cannot answer
// (a network drive, say) are taken to have room.
enum class Room : uint8_t { ForCopy, InPlace, None };

Room RoomFor(OpenFileRecord& record, uint32_t newBytes) {
    if (record.characterDevice) return Room::ForCopy;
    uint32_t heldBytes;
    DosReply toEnd = OsMoveToEnd(record.handle, heldBytes);
    EndRunIfAbandoned(toEnd);
    if (toEnd.failed) return Room::ForCopy;
    RequireDone(OsMoveTo(record.handle, 0), DosFailure::Move);
    DiskSpace space;
    DosReply asked = OsGetDiskSpace(record.fullName.bytes, space);
    EndRunIfAbandoned(asked);
    if (asked.failed || asked.value == 0xFFFF) return Room::ForCopy;
    uint32_t clusterSize = static_cast<uint32_t>(space.sectorsPerCluster) * space.bytesPerSector;
    if (clusterSize == 0) return Room::ForCopy;
    uint32_t needed = WholeClusters(newBytes, clusterSize);
    if (needed <= space.freeClusters) return Room::ForCopy;
    return needed <= WholeClusters(heldBytes, clusterSize) + space.freeClusters ? Room::InPlace : Room::None;
}

// How the file is to be rewritten; the name of its new file goes into
// `made`, a free record.
RewriteWay WayToRewrite(OpenFileRecord& record, Room room, OpenFileRecord& made) {
    if (record.characterDevice) return RewriteWay::Device;
    FullName& newName = made.fullName;
    newName = {OsNameRoom(SlotOf(made)), 0};
    switch (OsReplacement(record.fullName.bytes, record.handle, newName.bytes,
                          static_cast<uint16_t>(OsFullNameLimit() + 1))) {
        case Replacement::ByNewFile:
            break;
        case Replacement::NoNewName:
            return RewriteWay::NoNewFile;
        case Replacement::OtherLinks:
            return RewriteWay::OtherLinks;
        case Replacement::OtherOwner:
            return RewriteWay::OtherOwner;
        case Replacement::ClosedDirectory:
            return RewriteWay::ClosedDirectory;
    }
    while (newName.bytes[newName.length] != 0) ++newName.length;
    return room == Room::ForCopy ? RewriteWay::NewFile : RewriteWay::NoRoomForCopy;
}

// The line in a new file, made afresh under `made`'s name, committed to the
// disk and closed, which then takes the place of the file open under
// `record`, and both records freed; false, with nothing changed, where the
// new file cannot be made. A new file that a stopped run left is removed
// first, and one that stands there again at once (another program's) is not
// written through; before DOS 3 no opening refuses a name that exists. Until
// the new file has its place an end of the run removes it, unless the old
// file is gone.
bool ReplaceWithLine(OpenFileRecord& record, OpenFileRecord& made, TextView line, LineEnding ending) {
    const char* newName = made.fullName.bytes;
    EndRunIfAbandoned(OsDeleteFile(newName));
    DosReply created = HasDos3Services() ? OsCreateNewFile(newName) : OsCreateFile(newName, 0);
    EndRunIfAbandoned(created);
    if (created.failed) return false;
    FillRecord(made, 0, OpenMode::ForWriting, created.value);
    made.writing.replacing = true;
    PutLine(made, line, ending);
    WriteOut(made);
    // 68h, from DOS 3.30 on: before it the close writes the buffers out.
    DosReply committed = OsCommitFile(made.handle);
    EndRunIfAbandoned(committed);
    if (committed.failed && committed.value != kDosInvalidFunction) {
        FatalError(RefusalErrorNumber(DosFailure::DiskTransfer, committed.value));
    }
    CloseHandle(made);
    bool replaces = OsRenameReplaces();
    if (!replaces) {
        CloseHandle(record);
        RequireDone(OsDeleteFile(record.fullName.bytes), DosFailure::Replace);
        made.writing.replacing = false;
    }
    RequireDone(OsRenameFile(newName, record.fullName.bytes), DosFailure::Replace);
    made = OpenFileRecord{};
    if (replaces) CloseHandle(record);
    record = OpenFileRecord{};
    return true;
}

}  // namespace

ENTRY_POINT RewriteWay RewriteWithLine(TextView name, uint16_t fileNumber, TextView line, LineEnding ending,
                                       bool writes) {
    NOTE_FAILING_CALL();
    OpenFileRecord* record = OpenNamed(name, fileNumber, OpenMode::ForWriting, FileKind::Text, writes);
    if (record == nullptr) return RewriteWay::NewFile;
    // Until the file is cut, a failure that ends the run closes it as it was.
    bool cuts = record->writing.emptyPending;
    record->writing.emptyPending = false;
    Room room = RoomFor(*record, line.length + uint32_t{LineEndLength(ending)});
    OpenFileRecord* made = FindFreeRecord();
    if (made == nullptr) FatalError(kErrorNoFileRecord);
    RewriteWay way = room == Room::None ? RewriteWay::NoRoomForCopy : WayToRewrite(*record, room, *made);
    if (room == Room::None || !writes) {
        *made = OpenFileRecord{};
        Close(*record);
        if (room == Room::None) FatalError(kErrorDiskFull);
        return way;
    }
    if (way == RewriteWay::NewFile) {
        if (ReplaceWithLine(*record, *made, line, ending)) return way;
        way = RewriteWay::NoNewFile;
    }
    // In place; a new file an earlier run left is removed, for the room it takes.
    if (way == RewriteWay::NoRoomForCopy) EndRunIfAbandoned(OsDeleteFile(made->fullName.bytes));
    *made = OpenFileRecord{};
    record->writing.emptyPending = cuts;
    PutLine(*record, line, ending);
    Close(*record);
    return way;
}
