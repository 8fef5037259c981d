// Batch files that run the table of cases under a DOS command interpreter
// (DOSBox's own, or FreeCOM under a real kernel), each case in a directory of
// its own and its results left as files under \RESULTS.
#pragma once

#include <string>
#include <vector>

#include "tests/cases/run_cases.h"

// The cases a real DOS kernel runs: the table's, less those for the host
// alone or for DOSBox alone.
std::vector<cases::RunCase> DosCases();
// Those DOSBox runs: the table's, less those for the host alone or for a
// real kernel alone.
std::vector<cases::RunCase> DosBoxCases();
// One of a real kernel's by its name; a test failure, and the first, when
// none has it.
const cases::RunCase& DosCase(const std::string& name);

// One line of a batch file, CR LF after it.
void Line(std::string& batch, const std::string& text);

// DOSBox's command interpreter and SvarCOM know no %ERRORLEVEL%; FreeCOM does.
enum class Interpreter { DosBox, FreeCom, SvarCom };

// The exit status of the last program into `file`, as a number, or "none".
void RecordStatus(std::string& batch, const std::string& file, Interpreter interpreter);

// Lays out each case under `root` and adds to `batch` the lines that run
// it: \KESTRUM.COM in its directory, output to \RESULTS\NAME.OUT, status to
// \RESULTS\NAME.ST.
void AddCases(std::string& batch, const std::string& root, const std::vector<cases::RunCase>& all,
              Interpreter interpreter);

// Without the line end and spaces after it.
std::string Trimmed(std::string text);
