/*
 * Holds the table of device settings and turns their text values into a Device's state. Values
 * arrive through apply_setting(), which matches the key, parses the text and stores it only when
 * the whole value reads; otherwise bad() logs one line and the old state stays. Platform names are
 * spelled once, in platform_name(), and parsing searches those same names.
 */
#include "platform/device/device.h"

#include <charconv>
#include <string>

#include "platform/device/device_settings.h"
#include "platform/engine/log.h"

namespace lp {

namespace {

constexpr Setting kAll[] = {kDevicePlatform, kDeviceRam, kDeviceClock, kDeviceLinks};

void bad(Log& log, std::string_view key, std::string_view expected, std::string_view value) {
  log.error(std::string(key) + ": expected " + std::string(expected) + ", got \"" +
            std::string(value) + "\"");
}

}  // namespace

std::span<const Setting> device_settings() {
  return kAll;
}

std::string_view platform_name(DevicePlatform platform) {
  switch (platform) {
    case DevicePlatform::kAndroid:
      return "android";
    case DevicePlatform::kIos:
      return "ios";
    case DevicePlatform::kDesktop:
      return "desktop";
  }
  // Reached only for a value outside the three enumerators.
  return "android";
}

std::optional<DevicePlatform> parse_platform(std::string_view name) {
  for (auto p : {DevicePlatform::kAndroid, DevicePlatform::kIos, DevicePlatform::kDesktop}) {
    if (name == platform_name(p)) return p;
  }
  return std::nullopt;
}

void Device::set_system_memory_mb(int mb) {
  memory_mb_ = mb < 0 ? 0 : mb;
}

bool Device::owns_setting(std::string_view key) {
  // device.links is listed in kAll but not claimed here, as apply_setting() has no branch for it.
  return key == kDevicePlatform.key || key == kDeviceRam.key || key == kDeviceClock.key;
}

void Device::apply_setting(std::string_view key, std::string_view value, Log& log) {
  if (key == kDevicePlatform.key) {
    if (auto p = parse_platform(value)) {
      platform_ = *p;
    } else {
      bad(log, key, "android, ios or desktop", value);
    }
    return;
  }
  if (key == kDeviceClock.key) {
    if (auto t = parse_local_time(value)) {
      clock_.set(*t);
    } else {
      bad(log, key, "a local time YYYY-MM-DDTHH:MM:SS", value);
    }
    return;
  }
  if (key == kDeviceRam.key) {
    int mb = 0;
    const auto* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, mb);
    // from_chars stops at the first non-digit, so "4096MB" is caught by ptr != end; empty or
    // overflowing text sets ec.
    if (ec != std::errc() || ptr != end || mb < 0) {
      bad(log, key, "a whole number of MB", value);
      return;
    }
    memory_mb_ = mb;
  }
}

}  // namespace lp
