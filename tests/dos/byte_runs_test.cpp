// RUNTEST.COM: the DOS build's runs of a byte (repe scas over double words,
// then bytes) against a count made byte by byte (tests/byte_runs_check.h).
// The answer goes to \RESULTS\RUNS.TXT: "pass", or the first case that
// differs.
#include "tests/byte_runs_check.h"
#include "tests/dos/helper_dos.h"

namespace {

char Report[96];
uint16_t ReportLength;

void Say(const char* text) {
    while (*text != 0 && ReportLength < sizeof(Report)) Report[ReportLength++] = *text++;
}

void SayNumber(uint32_t value) {
    char digits[10];
    char* end = digits + sizeof(digits);
    char* start = Decimal(value, end);
    while (start != end && ReportLength < sizeof(Report)) Report[ReportLength++] = *start++;
}

}  // namespace

extern "C" [[noreturn]] void DosMain() {
    // Spans of up to twenty of repe scasd's double words.
    ByteRunMismatch mismatch = CheckByteRuns(80);
    if (!mismatch.found) {
        Say("pass\r\n");
    } else {
        Say(mismatch.trailing ? "FAIL trailing run of " : "FAIL leading run of ");
        SayNumber(mismatch.byte);
        Say(" at offset ");
        SayNumber(mismatch.offset);
        Say(" in ");
        SayNumber(mismatch.count);
        Say(" bytes, the rest ");
        Say(mismatch.beyond == RunBeyond::Byte ? "the byte: " : "by turns: ");
        SayNumber(mismatch.answered);
        Say(" where ");
        SayNumber(mismatch.run);
        Say("\r\n");
    }
    static const char kName[] = "\\RESULTS\\RUNS.TXT";
    uint16_t handle = Int21(0x3C00, 0, 0, OffsetOf(kName)).ax;
    Int21(0x4000, handle, ReportLength, OffsetOf(Report));
    Int21(0x3E00, handle, 0, 0);
    Int21(0x4C00, 0, 0, 0);
    __builtin_unreachable();
}
