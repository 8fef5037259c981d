// The names DOS opens as devices in every directory, whatever follows a dot
// ("con.txt" is CON), in any case: the number rule refuses them, and the
// layers that stand in for DOS open NUL and CON as their devices.
#pragma once

#include <stdint.h>

enum class DeviceName : uint8_t { None, Con, Nul, Other };

// Which device the name opens, if any.
DeviceName DeviceNameOf(const uint8_t* name, uint16_t length);
