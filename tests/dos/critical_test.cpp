// CRITTEST.COM: the run's critical-error handler abandons the failing call
// and returns to the routine that made it, with the device kind and code; the
// program goes on afterwards on an intact stack. The probe's handler marks
// the error and lets DOS go on, so the probe answers "not found" even when the
// open then succeeds. Results go to \RESULTS\CRIT.TXT, one line a check.
#include "platform/dos/dos_call.h"
#include "support/probe/file_exists.h"

extern "C" char FakeDosEntry[];
extern "C" uint8_t FakeArmed, FakeFunction, FakeDeviceBits, FakeAnswerFails;
extern "C" uint16_t FakeCode, FakeAnswer;
extern "C" uint16_t FakeDeviceHeader[];
// In the code segment (fake_dos.S): a far pointer, offset then segment.
extern "C" char OriginalDos[];

namespace {

char Report[512];
uint16_t ReportLength;

void Say(const char* text) {
    while (*text != 0 && ReportLength < sizeof(Report)) Report[ReportLength++] = *text++;
}

void Check(const char* what, bool passed) {
    Say(passed ? "pass " : "FAIL ");
    Say(what);
    Say("\r\n");
}

// A call abandoned in the middle of DOS must come back to its caller's frame
// as it was: locals kept, and the caller able to return.
[[gnu::noinline]] DosReply StruckRead(bool& frameKept) {
    volatile uint32_t before = 0x1234ABCD;
    volatile uint16_t after = 0xBEEF;
    uint8_t byte;
    DosReply reply = OsReadFile(0, &byte, 1);
    frameKept = before == 0x1234ABCD && after == 0xBEEF;
    return reply;
}

void Arm(uint8_t function, uint8_t deviceBits, uint16_t attribute, uint16_t code, bool fails, uint16_t answer) {
    FakeFunction = function;
    FakeDeviceBits = deviceBits;
    FakeDeviceHeader[2] = attribute;
    FakeCode = code;
    FakeAnswerFails = fails ? 1 : 0;
    FakeAnswer = answer;
    FakeArmed = 1;
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    DosVector dos = OsGetVector(0x21);
    PokeWord(CodeSegment(), OffsetOf(OriginalDos), dos.offset);
    PokeWord(CodeSegment(), static_cast<uint16_t>(OffsetOf(OriginalDos) + 2), dos.segment);
    DosVector savedCritical = OsGetVector(kCriticalErrorInterrupt);
    OsSetVector(0x21, {CodeSegment(), OffsetOf(FakeDosEntry)});
    OsSetVector(kCriticalErrorInterrupt, OsHandlerEntry(ProgramHandler::CriticalError));

    bool frameKept = false;
    Arm(0x3F, 0x00, 0x0000, 0x02, true, 0x1F);
    DosReply disk = StruckRead(frameKept);
    Check("a disk error abandons the call", disk.abandoned && !disk.failed);
    Check("with its code", disk.critical.code == 0x02);
    Check("on a disk", !disk.critical.characterDevice);
    Check("and the caller's frame is as it was", frameKept);
    uint8_t byte;

    Arm(0x3F, 0x80, 0x8000, 0x09, true, 0x1F);
    DosReply printer = OsReadFile(0, &byte, 1);
    Check("a character device's error abandons the call", printer.abandoned);
    Check("with its code and kind", printer.critical.code == 0x09 && printer.critical.characterDevice);
    Arm(0x3F, 0x80, 0x0000, 0x07, true, 0x1F);
    DosReply fat = OsReadFile(0, &byte, 1);
    Check("a FAT error counts as a disk's", fat.abandoned && !fat.critical.characterDevice);

    DosVersion version = OsGetVersion();
    Check("DOS answers afterwards", version.major >= 2);

    // The probe puts its own handler in place and back.
    Arm(0x3D, 0x00, 0x0000, 0x02, false, 0x0063);
    bool found = true;
    found = FileExists(Literal("CRITTEST.COM"));
    Check("the probe answers not found after a marked error", !found);
    DosVector afterProbe = OsReadVectorTable(kCriticalErrorInterrupt);
    DosVector run = OsHandlerEntry(ProgramHandler::CriticalError);
    Check("and puts the run's handler back", afterProbe.segment == run.segment && afterProbe.offset == run.offset);
    found = FileExists(Literal("CRITTEST.COM"));
    Check("the next probe starts unmarked", found);

    OsSetVector(kCriticalErrorInterrupt, savedCritical);
    OsSetVector(0x21, dos);
    static const char kName[] = "\\RESULTS\\CRIT.TXT";
    DosReply file = OsCreateFile(kName, 0);
    OsWriteFile(file.value, reinterpret_cast<const uint8_t*>(Report), ReportLength);
    OsCloseFile(file.value);
    OsTerminate(0);
}
