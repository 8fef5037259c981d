// The line reader over arbitrary bytes: the lines agree with the model, hold
// no NUL, and with the line ends and the NULs dropped account for every byte
// before the end of the data; the end test and the reader agree; a scan that
// passes over lines ends as one that reads every line does, at DOS's and the
// host's block sizes and at a few bytes a block, with little text memory left
// as with much.
#include <algorithm>
#include <vector>

#include "platform/dos/dos_blocks.h"
#include "support/fail/error_numbers.h"
#include "support/files/text_files.h"
#include "support/run/lifecycle.h"
#include "tests/fuzz/fuzz_harness.h"
#include "tests/model/model.h"
#include "tests/report_text.h"
#include "tests/sim/scan_runs.h"
#include "tests/sim/sim_dos.h"
#include "tests/sim/text_values.h"

namespace {

Text Line;

struct Reading {
    std::vector<std::string> lines;
    int error;  // what ended the reading
};

Reading Read(const std::string& bytes) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    sim::AddFile("C:\\IN.TXT", bytes);
    Reading reading;
    sim::Run([&] {
        PrepareRun();
        OpenFile(Literal("IN.TXT"), 1, OpenMode::ForReading);
        for (;;) {
            if (AtEnd(1)) break;
            ReadLine(1, Line);
            reading.lines.push_back(StringOf(Line));
        }
        // At the end the reader agrees: a read there fails with 62.
        ReadLine(1, Line);
        FUZZ_CHECK(false);
    });
    reading.error = ReportedNumberIn(sim::Current().standardOutput);
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> expected = model::Lines(bytes);
    Reading plain = Read(bytes);

    bool tooLong =
        std::any_of(expected.begin(), expected.end(), [](const std::string& line) { return line.size() > kTextLimit; });
    if (tooLong) {
        FUZZ_CHECK(plain.error == kErrorTextTooLong);
        return 0;
    }
    FUZZ_CHECK(plain.error == kErrorInputPastEnd);
    FUZZ_CHECK(plain.lines == expected);

    size_t end = std::min(bytes.find('\x1a'), bytes.size());
    size_t nuls = static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(end), '\0'));
    size_t stored = 0;
    for (const std::string& line : plain.lines) {
        FUZZ_CHECK(line.find('\0') == std::string::npos);
        stored += line.size();
    }
    FUZZ_CHECK(stored + nuls <= end);
    size_t lineEnds = end - stored - nuls;
    FUZZ_CHECK(lineEnds <= 2 * plain.lines.size());
    FUZZ_CHECK(plain.lines.empty() || lineEnds + 1 >= plain.lines.size());

    // The first byte picks how the log is read: in DOS's blocks, the host's, or
    // a few bytes at a time with the words at the program's columns or near
    // the line's start, and how little text memory is left beside the number,
    // so that short inputs meet a block's edge and the line limit too.
    if (bytes.empty()) return 0;
    uint8_t knob = static_cast<uint8_t>(bytes[0]);
    static const uint16_t kBlockSizes[] = {
        512, 0xFE00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 64, 512, kDosFirstSlotBlockSize, 0xFE00, kDosFirstSlotBlockSize};
    scan::Setting setting;
    setting.blockSize = kBlockSizes[knob & 15];
    if ((knob & 16) != 0) setting.layout = {2, 6};
    setting.taken = (knob & 32) != 0 ? 3 : scan::TakenLeaving(4u * (knob >> 6), setting.layout);
    std::string log = bytes.substr(1);
    FUZZ_CHECK(scan::Scan(log, setting, scan::Path::PassingOver) == scan::Scan(log, setting, scan::Path::EveryLine));
    return 0;
}
