// The line reader over arbitrary bytes: the lines agree with the model, hold
// no NUL, and with the line ends and the NULs dropped account for every byte
// before the end of the data; the end test and the reader agree; a scan that
// passes over lines ends as one that reads every line does, at either block
// size and with little text memory left as with much.
#include <algorithm>
#include <vector>

#include "support/error_numbers.h"
#include "support/fatal_error.h"
#include "support/lifecycle.h"
#include "support/text_files.h"
#include "tests/fuzz/fuzz_harness.h"
#include "tests/model/model.h"
#include "tests/sim/sim_dos.h"
#include "tests/sim/text_values.h"

namespace {

Text Line;

struct Reading {
    std::vector<std::string> lines;
    uint16_t error;  // what ended the reading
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
            int16_t atEnd = AtEnd(1);
            FUZZ_CHECK(atEnd == 0 || atEnd == -1);
            if (atEnd != 0) break;
            ReadLine(1, Line);
            reading.lines.push_back(StringOf(Line));
        }
        // At the end the reader agrees: a read there fails with 62.
        ReadLine(1, Line);
        FUZZ_CHECK(false);
    });
    reading.error = ReportedError;
    return reading;
}

Text Filler;
Text Number;

struct Scanned {
    std::string number;
    std::string lastLine;
    uint16_t error;
    bool operator==(const Scanned&) const = default;
};

// The scan's loop, passing over lines or reading every one, with `filler`
// bytes of text memory taken by another value.
Scanned Scan(const std::string& bytes, uint16_t blockSize, uint16_t filler, bool passOver) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    dos.diskReadBlockSize = blockSize;
    sim::AddFile("C:\\IN.TXT", bytes);
    static Scanned scanned;
    scanned = {};
    sim::Run([&] {
        PrepareRun();
        // Static: a report ends the run by a long jump, past every destructor.
        static std::string fill;
        static std::string number;
        fill.assign(filler, 'f');
        number.clear();
        Assign(Filler, ViewOf(fill));
        OpenFile(Literal("IN.TXT"), 1, OpenMode::ForReading);
        for (;;) {
            if (passOver) SkipToDecidingLines(1, Literal("RING"), Literal("NMBR"), 26, Line, 10);
            if (AtEnd(1) != 0) break;
            ReadLine(1, Line);
            model::ScanLine(StringOf(Line), number);
            Assign(Number, ViewOf(number));
        }
        CloseFile(1);
        scanned.number = number;
        scanned.lastLine = StringOf(Line);
    });
    scanned.error = ReportedError;
    return scanned;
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

    // The first byte picks the block size and how little text memory is left,
    // so that short inputs meet the line limit too.
    if (bytes.empty()) return 0;
    uint8_t knob = static_cast<uint8_t>(bytes[0]);
    uint16_t blockSize = (knob & 1) != 0 ? 512 : 0xFE00;
    uint16_t filler = (knob & 2) != 0 ? 0 : static_cast<uint16_t>(kTextMemorySize - 4 * (knob >> 2) - 20);
    std::string log = bytes.substr(1);
    FUZZ_CHECK(Scan(log, blockSize, filler, true) == Scan(log, blockSize, filler, false));
    return 0;
}
