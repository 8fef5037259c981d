// Text values to and from std::string, for the tests that run the core.
#pragma once

#include <string>

#include "support/text/text.h"

// The string's bytes, valid while the string is.
inline TextView ViewOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint16_t>(text.size())};
}

inline std::string StringOf(TextView view) {
    return std::string(reinterpret_cast<const char*>(view.bytes), view.length);
}

inline std::string StringOf(const Text& text) {
    return StringOf(View(text));
}
