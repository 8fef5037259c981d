#include "support/text/device_names.h"

#include "support/fail/entry_point.h"
#include "support/text/letters.h"

namespace {

// CLOCK$ is one too, but no number can name it: "$" is none of a number's
// characters.
constexpr const char* kDeviceNames[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                        "COM3", "COM4", "LPT1", "LPT2", "LPT3"};

}  // namespace

RAISES_NO_ERROR DeviceName DeviceNameOf(const uint8_t* name, uint16_t length) {
    uint16_t base = 0;
    while (base < length && name[base] != '.') ++base;
    for (const char* device : kDeviceNames) {
        uint16_t i = 0;
        while (i < base && device[i] != 0 && UpperCase(name[i]) == static_cast<uint8_t>(device[i])) ++i;
        if (i != base || device[i] != 0) continue;
        if (device == kDeviceNames[0]) return DeviceName::Con;
        return device == kDeviceNames[3] ? DeviceName::Nul : DeviceName::Other;
    }
    return DeviceName::None;
}
