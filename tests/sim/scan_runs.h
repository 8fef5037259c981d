// The log scan's loop on the simulated DOS, three ways: the program's own
// (ScanLog), the same loop that passes over lines, and one that reads every
// line with AtEnd and ReadLine. Passing over lines is right only when it ends
// as reading every line does: the same number, the same last line held, the
// same error, the same files left open.
#pragma once

#include <stdint.h>

#include <ostream>
#include <string>

#include "tests/model/model.h"

namespace scan {

enum class Path { Program, PassingOver, EveryLine };

struct Setting {
    uint16_t blockSize = 512;  // what the simulated DOS reads disk files in
    // Text memory taken by values besides the log's name and the scan's own,
    // so that a line may find only a few bytes left.
    uint32_t taken = 3;
    // The program's columns, or others for short logs; Path::Program keeps its own.
    model::Layout layout;
    // NULs that stand in the log after its first `holeAt` bytes unstored
    // (sim::File), for a log near 4 GiB.
    uint64_t holeAt = 0;
    uint64_t holeLength = 0;
};

struct Outcome {
    std::string number;
    std::string lastLine;
    int error;  // 0: none
    int openFiles;
    bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

// The log as C:\FE.LOG, scanned on a fresh simulated DOS; `linesRead`, when
// given, counts the lines the scan's own loop read.
Outcome Scan(const std::string& log, const Setting& setting, Path path, int* linesRead = nullptr);

// `taken` for a line that finds `room` bytes of text memory beside the
// number at its widest.
uint32_t TakenLeaving(uint32_t room, const model::Layout& layout);

}  // namespace scan
