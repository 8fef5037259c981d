#include "tests/sim/scan_runs.h"

#include "stamp/log_scan.h"
#include "stamp/program_values.h"
#include "support/files/text_files.h"
#include "support/passing/deciding_lines.h"
#include "support/run/lifecycle.h"
#include "tests/report_text.h"
#include "tests/shown.h"
#include "tests/sim/sim_dos.h"
#include "tests/sim/text_values.h"

namespace scan {
namespace {

const char kLogName[] = "FE.LOG";

// The scan's values, and two that take text memory beside them.
Text LogPath;
Text LogLine;
Text CallerNumber;
Text MarkerText;
Text BatchPath;

// The memory the other values take, in the marker and, past a text's limit,
// the batch file's name.
void TakeTextMemory(uint32_t taken) {
    // A `taken` of kTextLimit + 10 gives a full marker and ten bytes in the batch path; 3 gives
    // three and none.
    uint32_t inMarker = taken < kTextLimit ? taken : kTextLimit;
    Assign(MarkerText, ViewOf(std::string(inMarker, 'M')));
    Assign(BatchPath, ViewOf(std::string(taken - inMarker, 'B')));
}

// The scan's loop as the program has it, with the number gathered by the
// model's rules and kept in the text memory as the program keeps it.
void ScanLoop(const model::Layout& layout, bool passOver, int& linesRead) {
    const DecidingWords words{Literal("RING"), Literal("NMBR"), static_cast<uint16_t>(layout.keywordColumn)};
    auto growth = static_cast<uint16_t>(layout.numberWidth);
    std::string found;
    PassingState passing{};
    OpenFile(View(LogPath), kLogFile, OpenMode::ForReading, FileKind::Log);
    for (;;) {
        bool read = passOver && SkipToDecidingLines(kLogFile, passing, words, LogLine, growth);
        if (!read) {
            if (AtEnd(kLogFile)) break;
            ReadLine(kLogFile, LogLine);
            ++linesRead;
        }
        model::ScanLine(StringOf(LogLine), found, layout);
        Assign(CallerNumber, ViewOf(found));
    }
    CloseFile(kLogFile);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "number \"" << Shown(o.number) << "\", last line \"" << Shown(o.lastLine.substr(0, 60))
               << (o.lastLine.size() > 60 ? "...\"" : "\"") << " (" << o.lastLine.size() << " bytes), error " << o.error
               << ", " << o.openFiles << " files open";
}

Outcome Scan(const std::string& log, const Setting& setting, Path path, int* linesRead) {
    sim::Dos& dos = sim::Reset();
    dos.standardOutputInfo = sim::kDiskFileDeviceWord;
    dos.diskReadBlockSize = setting.blockSize;
    sim::File& file = sim::AddFile("C:\\FE.LOG", log);
    file.holeAt = setting.holeAt;
    file.holeLength = setting.holeLength;
    Outcome outcome{};
    sim::Run([&] {
        PrepareRun();
        Assign(LogPath, Literal(kLogName));
        TakeTextMemory(setting.taken);
        if (path == Path::Program) {
            ScanLog(LogPath, LogLine, CallerNumber, nullptr);
        } else {
            int read = 0;
            ScanLoop(setting.layout, path == Path::PassingOver, linesRead != nullptr ? *linesRead : read);
        }
        outcome.number = StringOf(CallerNumber);
        outcome.lastLine = StringOf(LogLine);
    });
    outcome.error = ReportedNumberIn(sim::Current().standardOutput);
    outcome.openFiles = sim::Current().OpenFileHandles();
    return outcome;
}

uint32_t TakenLeaving(uint32_t room, const model::Layout& layout) {
    // With room 10 and a number 8 wide, 24 bytes are kept free, 6 of them for "FE.LOG" without its
    // closing NUL. The sum must not exceed kTextMemorySize, as the arithmetic is unsigned.
    return kTextMemorySize - (sizeof(kLogName) - 1) - layout.numberWidth - room;
}

}  // namespace scan
