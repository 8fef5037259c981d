// Whole runs of the program, laid out as files in a directory of their own:
// one table of cases that the host runner and the DOS runners all check. Its
// rows stand in groups, one for each rule, each in a file of its own named
// after the rule (case_groups.h lists them).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/report_text.h"
#include "tests/shown.h"

namespace cases {

struct CaseFile {
    std::string name;  // relative to the case's directory, "/" between components
    std::string bytes;
    bool readOnly = false;
};

// Where a case runs: on the host and under DOS, on one of the two, or under
// DOS in DOSBox alone or under a real DOS kernel alone, where their DOSes
// differ.
enum class Where { Both, HostOnly, DosOnly, DosBoxOnly, KernelOnly };

struct RunCase {
    std::string name;  // at most 8 characters: the case's directory under DOS
    std::string what;
    std::vector<CaseFile> files;
    int status;
    // Standard output of the last run, redirected to a file. "XXXX:XXXX"
    // stands for any error location.
    std::string output;
    // Files as they must be afterwards.
    std::vector<CaseFile> after;
    Where where = Where::Both;
    int runs = 1;
    // A DOS command run in the case's directory after the program (DOS only).
    std::string thenRun;
    // The words after the program's name: the host's arguments, joined by
    // spaces into the DOS command line.
    std::vector<std::string> arguments;
    // What the host program writes instead, where its words differ from the
    // DOS program's (the usage), as the host writes it; empty: AsOnHost(output).
    std::string hostOutput;
    // The files as they must be afterwards on the host, where they differ (a
    // batch file whose first line ends in LF alone keeps its LF there).
    std::vector<CaseFile> hostAfter;
    // After a report on the host, the host's words for a failed file
    // service, the case's directory before them: "/BBSBATCH.BAT: Permission
    // denied".
    std::string hostCause;
};

const std::vector<RunCase>& RunCases();

// Whether the case is run with a switch and must leave every file as it was.
bool TouchesNoFile(const RunCase& c);

// The usage as the README shows it for the host program and as the program
// writes it there (LF ending each line), and as KESTRUM.DOC shows it for the
// DOS program (CR LF ending each line, as it writes it).
std::string DocumentedHostUsage();
std::string DocumentedDosUsage();

// What the host program writes where the DOS program writes `dos` to its
// standard output: the program's messages (a missing file's, the report, a
// refused switch) go to standard error, all else to standard output, and
// every line ends with LF.
struct HostOutput {
    std::string output;
    std::string errors;
};
HostOutput AsOnHost(const std::string& dos);

// Where the program's messages begin in what the DOS program writes: at a
// line's start, the bell of a missing file's, the empty line before a
// report, or a refusal. What comes before them (a trial run's rows) is
// standard output's on the host.
inline size_t MessagesStart(const std::string& dos) {
    for (size_t i = 0; i < dos.size(); ++i) {
        if (i != 0 && dos[i - 1] != '\n') continue;
        if (dos[i] == '\a' || dos.compare(i, 2, "\r\n") == 0 || dos.compare(i, 14, "No such switch") == 0) return i;
    }
    return dos.size();
}

// How the test framework names a case in its messages.
void PrintTo(const RunCase& c, std::ostream* out);

// Whether `output` is `expected`, reading "XXXX:XXXX" in `expected` as any
// four hexadecimal digits, a colon and four more.
bool OutputMatches(const std::string& expected, const std::string& output);

// Checks what a run ended with, `status` as the host gives it or a DOS batch
// file wrote it down, against what `what` expects.
void ExpectEnd(const std::string& what, int expectedStatus, const std::string& expectedOutput,
               const std::string& status, const std::string& output);
// The same for a case of the table, and its files afterwards, read by `fileOf`
// by their names in the case's directory.
void ExpectCaseEnd(const RunCase& c, const std::string& status, const std::string& output,
                   const std::function<std::string(const std::string& name)>& fileOf);
// The same for a run of the host program in `directory`, what it wrote to
// standard output and to standard error.
void ExpectHostCaseEnd(const RunCase& c, const std::string& directory, const std::string& status,
                       const HostOutput& written, const std::function<std::string(const std::string& name)>& fileOf);

// A parameterised test of the table takes each case's name.
std::string NameOfCase(const testing::TestParamInfo<RunCase>& info);

}  // namespace cases
