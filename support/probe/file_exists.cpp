#include "support/probe/file_exists.h"

#include "support/dos/os.h"
#include "support/fail/entry_point.h"
#include "support/text/bytes.h"

namespace {

char NameBuffer[kProbedNameLimit + 1];
// The critical-error mark: set by the probe's handler, so that the open's
// answer does not count.
volatile bool CriticalErrorMarked;
DosVector SavedCriticalErrorVector;

bool OpensForReading(uint16_t length, uint8_t mode) {
    if (length == 0) return false;
    DosReply open = OsOpenFile(NameBuffer, mode);
    if (open.failed || open.abandoned) return false;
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

// The probe answers every failure itself.
RAISES_NO_ERROR void FileExists(TextView name, bool& found) {
    // The vector is written in the table itself, not through DOS, so that the
    // probe works whatever DOS makes of its own vector services.
    CriticalErrorMarked = false;
    SavedCriticalErrorVector = OsReadVectorTable(kCriticalErrorInterrupt);
    OsWriteVectorTable(kCriticalErrorInterrupt, OsHandlerEntry(ProgramHandler::ProbeCriticalError));

    uint8_t mode = OsGetVersion().major < 3 ? kOpenForReading : (kOpenForReading | kShareDenyNone);
    uint16_t length = name.length > kProbedNameLimit ? kProbedNameLimit : name.length;
    CopyBytes(reinterpret_cast<uint8_t*>(NameBuffer), name.bytes, length);
    NameBuffer[length] = 0;

    found = OpensForReading(length, mode);

    OsWriteVectorTable(kCriticalErrorInterrupt, SavedCriticalErrorVector);
}
