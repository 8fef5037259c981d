// The pieces the table's cases are laid out from: KESTRUM.CFG, log lines, a
// standard setup, and the missing-file messages as the DOS program writes
// them to a redirected standard output.
#pragma once

#include <string>
#include <vector>

#include "tests/cases/run_cases.h"

namespace cases {

inline const std::string kConfigurationMessage = "\aConfig file not found!  Check your setup!.\r\n";
inline const std::string kLogMessage = "\aTarvex log file not found!  Check your KESTRUM.CFG file!\r\n";
inline const std::string kBatchMessage = "\aBBSBATCH.BAT file not found!  Check your KESTRUM.CFG file!\r\n";

// A log line: the front-end's 25-character prefix, then the modem's text.
inline std::string At26(const std::string& text) {
    return "12-22-26 10:41:07 [MDM]  " + text + "\r\n";
}

inline std::string Configuration(const std::string& log, const std::string& batch, const std::string& marker) {
    return log + "\r\n" + batch + "\r\n" + marker + "\r\n";
}

// The worked example of the scan: two calls, the later one with a 7-digit number.
inline const std::string kWorkedLog =
    At26("RING") + At26("NMBR = 5555550142") + At26("CONNECT 2400") + At26("RING") + At26("NMBR = 5550188");

// A standard setup: the log and the batch file beside KESTRUM.CFG.
inline std::vector<CaseFile> Setup(const std::string& log, const std::string& batch,
                                   const std::string& marker = "BBS") {
    return {{"KESTRUM.CFG", Configuration("FE.LOG", "BBSBATCH.BAT", marker)}, {"FE.LOG", log}, {"BBSBATCH.BAT", batch}};
}

inline std::vector<CaseFile> Batch(const std::string& bytes) {
    return {{"BBSBATCH.BAT", bytes}};
}

// A call with a ten-digit number, which the stamping groups; the same call
// with a ring after it, which leaves no number.
inline const std::string kTenDigitLog =
    At26("RING") + At26("DATE = 1222") + At26("NMBR = 5555550142") + At26("NAME = O");
inline const std::string kRingLastLog = kTenDigitLog + At26("RING");
// The batch line of the README's example.
inline const std::string kLaunch = "D:\\BBS\\DOORS\\LAUNCH.EXE /N2";

// What a trial run writes for Setup's files, up to its configuration rows.
inline std::string TrialStart(const std::string& marker) {
    return "KESTRUM trial run: nothing is written.\r\n"
           "Log:              \"FE.LOG\"\r\n"
           "Batch file:       \"BBSBATCH.BAT\"\r\n"
           "Marker:           " +
           marker + "\r\n";
}

// The whole of it: each row as it stands after its label, from the marker on.
inline std::string TrialOutput(const std::string& marker, const std::string& deciding, const std::string& found,
                               const std::string& stamped, const std::string& now, const std::string& after,
                               const std::string& dropped = "none") {
    return TrialStart(marker) + "Deciding line:    " + deciding + "\r\nNumber found:     " + found +
           "\r\nNumber stamped:   " + stamped + "\r\nBatch line now:   " + now + "\r\nBatch line after: " + after +
           "\r\nLines dropped:    " + dropped + "\r\nRewrite:          a new file beside it takes its place\r\n";
}

// A DOS batch file that writes its last parameter to LAST.TXT.
inline const std::string kLastArgument =
    "@echo off\r\n:next\r\nif \"%2\"==\"\" goto done\r\nshift\r\ngoto next\r\n:done\r\necho %1>LAST.TXT\r\n";

// An absolute name whose first 79 characters name `existing` (a name from
// the root, of an even length, without its first "\"), going back to the
// root through `depth` ".." and on to directories that do not exist, so
// that the full name an opening builds ("C:\..." from the root) is
// `fullLength` characters long.
std::string NameOfFullLength(const std::string& existing, int depth, size_t fullLength);

}  // namespace cases
