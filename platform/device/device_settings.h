// The device's settings, which a run is given before it starts (the automation's
// `device` commands; the desktop shell's links), declared once (platform/engine/setting.h).
#pragma once

#include <span>

#include "platform/engine/setting.h"

namespace lp {

inline constexpr Setting kDevicePlatform{"device.platform", "word", "android",
                                         "android, ios, desktop", "the platform the game runs on"};
inline constexpr Setting kDeviceRam{"device.ram", "int", "4096", "0 or more",
                                    "the device's memory, MB"};
inline constexpr Setting kDeviceClock{"device.clock", "text", "the system's",
                                      "a local time YYYY-MM-DDTHH:MM:SS",
                                      "the local clock, running on from there"};
inline constexpr Setting kDeviceLinks{"device.links", "word", "record", "record, open",
                                      "external links recorded, or opened in the browser"};

// Every setting above, in the order --help lists them.
std::span<const Setting> device_settings();

}  // namespace lp
