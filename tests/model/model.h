// A small model of what a run does, written apart from the program, for the
// property test and the whole-run fuzzer to check the program against.
#pragma once

#include <string>
#include <vector>

namespace model {

// What a Ctrl-Z in a disk file is: the end of its data (KESTRUM.CFG, the
// batch file) or a dropped byte (the log).
enum class CtrlZ { EndsData, Dropped };

// The lines of a disk file, by the line rules: the data (up to a Ctrl-Z that
// ends them) without the dropped bytes, split at CR LF, CR and LF.
std::vector<std::string> Lines(const std::string& bytes, CtrlZ ctrlZ = CtrlZ::EndsData);
// The log's lines.
inline std::vector<std::string> LogLines(const std::string& bytes) {
    return Lines(bytes, CtrlZ::Dropped);
}

// The number reported after the last ring in these log lines: the word
// after the last NMBR report, when no ring report follows and the word is no
// longer than the number's width.
std::string CallerNumber(const std::vector<std::string>& lines);
// The word the deciding line gives after its NMBR, however long; empty for a
// ring report alone, or without a deciding line.
std::string NumberWord(const std::vector<std::string>& lines);
// The number, counted from 1, of the last of these log lines that holds RING
// or NMBR from the keyword column on, where it begins a word (the deciding
// line), or 0.
size_t DecidingLine(const std::vector<std::string>& lines);
// Where the scan looks in a log line, counted from 1, and the longest word
// that is a number: the program's, or others, so that short lines can hold
// the words too.
struct Layout {
    size_t keywordColumn = 26;
    size_t numberWidth = 20;
};

// The same, one line at a time: `number` as it stands after `line`.
void ScanLine(const std::string& line, std::string& number, const Layout& layout = {});

// The batch file's first line, extended as the stamping does.
std::string Stamped(const std::string& batchLine, const std::string& marker, const std::string& number);

}  // namespace model
