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

// The same, followed by the host's words for a failed file service: the
// file (its path) and the cause, as "kestrum: /x/FE.LOG: Input/output error".
inline std::string HostReport(int number, const std::string& cause) {
    return HostReport(number) + "kestrum: " + cause + "\n";
}

// What a report in `output` names: its error number, kUnprintable for
// "Unprintable error", kInternal for "Internal error", 0 when no whole
// report line stands there.
constexpr int kUnprintable = -1;
constexpr int kInternal = -2;
inline int ReportedNumberIn(const std::string& output) {
    size_t suffix = output.rfind(" in module KESTRUM  at address ");
    if (suffix == std::string::npos) return 0;
    size_t line = output.rfind('\n', suffix);
    std::string reported = output.substr(line == std::string::npos ? 0 : line + 1, suffix - (line + 1));
    if (reported == "Unprintable error") return kUnprintable;
    if (reported == "Internal error") return kInternal;
    int number = 0;
    if (sscanf(reported.c_str(), "Error %2d occurred", &number) != 1 || reported != ErrorLine(number)) return 0;
    return number;
}
