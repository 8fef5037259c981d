#include "support/probe/file_exists.h"

#include "support/dos/dos_facts.h"
#include "support/fail/dos_answers.h"
#include "support/fail/entry_point.h"
#include "support/text/bytes.h"

namespace {

// The critical-error mark: set by the probe's handler, so that the open's
// answer does not count.
volatile bool CriticalErrorMarked;

// The probe's handler in the critical-error vector, the mark cleared; the
// answer is the handler it replaces. The vector is written in the table
// itself, not through DOS, so that the probe works whatever DOS makes of its
// own vector services.
DosVector InstallProbeHandler() {
    DosVector saved = OsReadVectorTable(kCriticalErrorInterrupt);
    CriticalErrorMarked = false;
    OsWriteVectorTable(kCriticalErrorInterrupt, OsHandlerEntry(ProgramHandler::ProbeCriticalError));
    return saved;
}

bool IsAccessDenied(const DosReply& reply) {
    return reply.failed && !reply.abandoned && reply.value == kDosAccessDenied;
}

bool Opens(const char* name, uint16_t length, Opening opening) {
    if (length == 0) return false;
    DosReply open = opening == Opening::AsHeld
                        ? OpenToReadAsHeld(name)
                        : OsOpenFile(name, HasDos3Services() ? kOpenForReading | kShareDenyNone : kOpenForReading);
    if (open.failed) return opening == Opening::AsHeld && open.value == kDosSharingViolation;
    // The handle is closed even when a critical error was marked during the
    // open, so that no handle stays open after a probe; the answer is then
    // "not found" all the same.
    OsCloseFile(open.value);
    return !CriticalErrorMarked;
}

}  // namespace

extern "C" uint8_t ProbeCriticalError(uint8_t code) {
    static_cast<void>(code);  // every code is answered alike
    CriticalErrorMarked = true;
    return 0;
}

// FreeDOS's SHARE refuses a deny-none opening with access denied alone, no
// sharing violation reported: any such refusal is tried again. The second
// opening is made with the probe's handler in place, which marks a critical
// error (a sharing violation, as DOS raises one there) and lets DOS fail the
// call; refused for a reason of its own (a directory), it answers as it is.
RAISES_NO_ERROR DosReply OpenToReadAsHeld(const char* name) {
    if (!HasDos3Services()) return OsOpenFile(name, kOpenForReading);
    DosReply shared = OsOpenFile(name, kOpenForReading | kShareDenyNone);
    if (!IsAccessDenied(shared)) return shared;
    DosVector saved = InstallProbeHandler();
    DosReply compatible = OsOpenFile(name, kOpenForReading);
    OsWriteVectorTable(kCriticalErrorInterrupt, saved);
    bool held = CriticalErrorMarked || (IsAccessDenied(compatible) && SharingViolationReported());
    if (!held) return compatible;
    if (!compatible.failed) OsCloseFile(compatible.value);
    return RefusedReply(kDosSharingViolation);
}

// The probe answers every failure itself.
RAISES_NO_ERROR bool FileExists(TextView name, Opening opening) {
    DosVector saved = InstallProbeHandler();
    uint16_t length = name.length > OsProbedNameLimit() ? OsProbedNameLimit() : name.length;
    char* probed = OsNameRoom(kFileSlots);
    CopyBytes(reinterpret_cast<uint8_t*>(probed), name.bytes, length);
    probed[length] = 0;
    bool found = Opens(probed, length, opening);
    OsWriteVectorTable(kCriticalErrorInterrupt, saved);
    return found;
}
