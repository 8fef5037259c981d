// The line reader over arbitrary bytes: the lines agree with the model, hold
// no NUL, and with the line ends and the NULs dropped account for every byte
// before the end of the data; the end test and the reader agree; passing over
// lines without the two words delivers every line that holds one.
#include <algorithm>
#include <vector>

#include "support/error_numbers.h"
#include "support/fatal_error.h"
#include "support/lifecycle.h"
#include "support/text_files.h"
#include "tests/fuzz/fuzz_harness.h"
#include "tests/model/model.h"
#include "tests/sim/sim_dos.h"

namespace {

Text Line;

struct Reading {
    std::vector<std::string> lines;
    uint16_t error;  // what ended the reading
};

Reading Read(const std::string& bytes, bool skipping) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = 0x0002;
    sim::AddFile("C:\\IN.TXT", bytes);
    Reading reading;
    sim::Run([&] {
        PrepareRun();
        OpenFile(Literal("IN.TXT"), 1, OpenMode::ForReading);
        for (;;) {
            if (skipping) SkipLinesWithout(1, Literal("RING"), Literal("NMBR"));
            int16_t atEnd = AtEnd(1);
            FUZZ_CHECK(atEnd == 0 || atEnd == -1);
            if (atEnd != 0) break;
            ReadLine(1, Line);
            reading.lines.push_back(StringOf(View(Line)));
        }
        // At the end the reader agrees: a read there fails with 62.
        ReadLine(1, Line);
        FUZZ_CHECK(false);
    });
    reading.error = ReportedError;
    return reading;
}

bool HoldsAWord(const std::string& line) {
    return line.find("RING") != std::string::npos || line.find("NMBR") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> expected = model::Lines(bytes);
    Reading plain = Read(bytes, false);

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

    Reading skipped = Read(bytes, true);
    FUZZ_CHECK(skipped.error == kErrorInputPastEnd);
    size_t next = 0;
    for (const std::string& line : plain.lines) {
        if (next < skipped.lines.size() && skipped.lines[next] == line) {
            ++next;
        } else {
            FUZZ_CHECK(!HoldsAWord(line));
        }
    }
    FUZZ_CHECK(next == skipped.lines.size());
    return 0;
}
