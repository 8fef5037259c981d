// Bytes as a failure message can show them: printable ASCII as it stands, any
// other byte (and the backslash) as \xNN.
#pragma once

#include <stdio.h>

#include <string>

inline std::string ShownByte(unsigned char c) {
    if (c >= 32 && c < 127 && c != '\\') return std::string(1, static_cast<char>(c));
    char escaped[8];
    snprintf(escaped, sizeof(escaped), "\\x%02X", c);
    return escaped;
}

inline std::string Shown(const std::string& bytes) {
    std::string shown;
    for (unsigned char c : bytes) shown += ShownByte(c);
    return shown;
}

// The same, with a run of more than eight equal bytes as the byte and its
// count ("x{32767}"), so that a log of long lines still fits a message.
inline std::string ShownCompactly(const std::string& bytes) {
    std::string shown;
    for (size_t at = 0; at < bytes.size();) {
        size_t run = bytes.find_first_not_of(bytes[at], at);
        run = (run == std::string::npos ? bytes.size() : run) - at;
        if (run > 8) {
            shown += ShownByte(static_cast<unsigned char>(bytes[at])) + "{" + std::to_string(run) + "}";
            at += run;
        } else {
            shown += ShownByte(static_cast<unsigned char>(bytes[at++]));
        }
    }
    return shown;
}
