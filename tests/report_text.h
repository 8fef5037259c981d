// The fatal error report as the DOS program's standard output holds it, for
// what the tests expect of it: CR LF, the report line, " in module KESTRUM  at
// address ", the location as XXXX:XXXX, CR LF. The host program writes it to
// standard error with LF for each CR LF (HostReport).
#pragma once

#include <stdio.h>

#include <string>

// The report line of a printable error number: "Error 62 occurred".
inline std::string ErrorLine(int number) {
    char line[32];
    snprintf(line, sizeof(line), "Error %02d occurred", number);
    return line;
}

// The report up to its location.
inline std::string ReportPrefixFor(const std::string& reportLine) {
    return "\r\n" + reportLine + " in module KESTRUM  at address ";
}

inline std::string ReportPrefix(int number) {
    return ReportPrefixFor(ErrorLine(number));
}

// The whole report, "XXXX:XXXX" standing for any location (see
// cases::OutputMatches).
inline std::string Report(int number) {
    return ReportPrefix(number) + "XXXX:XXXX\r\n";
}

inline std::string HostReport(int number) {
    return "\n" + ErrorLine(number) + " in module KESTRUM  at address XXXX:XXXX\n";
}
