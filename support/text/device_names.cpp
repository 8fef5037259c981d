/*
 * Tells whether a file name opens a DOS device by comparing the part before its first dot, in
 * upper case, with a fixed table.
 */
#include "support/text/device_names.h"

#include "support/fail/entry_point.h"
#include "support/text/letters.h"

namespace {

struct Device {
    const char* name;
    DeviceName kind;
};

// CLOCK$ is one too, but no number can name it: "$" is none of a number's
// characters.
constexpr Device kDevices[] = {
    {"CON", DeviceName::Con},    {"PRN", DeviceName::Other},  {"AUX", DeviceName::Other},  {"NUL", DeviceName::Nul},
    {"COM1", DeviceName::Other}, {"COM2", DeviceName::Other}, {"COM3", DeviceName::Other}, {"COM4", DeviceName::Other},
    {"LPT1", DeviceName::Other}, {"LPT2", DeviceName::Other}, {"LPT3", DeviceName::Other},
};

}  // namespace

RAISES_NO_ERROR DeviceName DeviceNameOf(const uint8_t* name, uint16_t length) {
    uint16_t base = 0;
    while (base < length && name[base] != '.') ++base;
    for (const Device& device : kDevices) {
        uint16_t i = 0;
        while (i < base && device.name[i] != 0 && UpperCase(name[i]) == static_cast<uint8_t>(device.name[i])) ++i;
        // Both must end together: "CO" leaves the table's N over and "CONS" its own S, so neither
        // is CON. An empty base, as in ".txt", matches no entry.
        if (i == base && device.name[i] == 0) return device.kind;
    }
    return DeviceName::None;
}
