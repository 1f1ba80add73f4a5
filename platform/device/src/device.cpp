/*
 * Turns the text settings for platform, memory and clock into Device state. apply_setting picks a
 * branch by key and parses the whole value before it writes the member, so nothing is ever half
 * applied. A key it does not know falls through without a message, so owns_setting has to list the
 * same keys.
 */
#include "platform/device/device.h"

#include <charconv>
#include <string>

#include "platform/engine/log.h"

namespace lp {

namespace {

constexpr std::string_view kPlatformKey = "device.platform";
constexpr std::string_view kRamKey = "device.ram";
constexpr std::string_view kClockKey = "device.clock";

}  // namespace

std::string_view platform_name(DevicePlatform platform) {
  switch (platform) {
    case DevicePlatform::kAndroid:
      return "android";
    case DevicePlatform::kIos:
      return "ios";
    case DevicePlatform::kDesktop:
      return "desktop";
  }
  return "android";
}

std::optional<DevicePlatform> parse_platform(std::string_view name) {
  // Matching goes through platform_name, so it is exact: "Android" gives nullopt. A new platform
  // has to join this list too.
  for (auto p : {DevicePlatform::kAndroid, DevicePlatform::kIos, DevicePlatform::kDesktop}) {
    if (name == platform_name(p)) return p;
  }
  return std::nullopt;
}

void Device::set_system_memory_mb(int mb) {
  memory_mb_ = mb < 0 ? 0 : mb;
}

bool Device::owns_setting(std::string_view key) {
  return key == kPlatformKey || key == kRamKey || key == kClockKey;
}

void Device::apply_setting(std::string_view key, std::string_view value, Log& log) {
  if (key == kPlatformKey) {
    if (auto p = parse_platform(value)) {
      platform_ = *p;
    } else {
      log.error("device.platform: expected android, ios or desktop, got \"" + std::string(value) +
                "\"");
    }
    return;
  }
  if (key == kClockKey) {
    if (auto t = parse_local_time(value)) {
      clock_.set(*t);
    } else {
      log.error("device.clock: expected a local time YYYY-MM-DDTHH:MM:SS, got \"" +
                std::string(value) + "\"");
    }
    return;
  }
  if (key == kRamKey) {
    int mb = 0;
    const auto* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, mb);
    // The number must fill the value: "4096MB" leaves ptr at the M, short of end, and "-1" parses
    // but is refused as negative.
    if (ec != std::errc() || ptr != end || mb < 0) {
      log.error("device.ram: expected a whole number of MB, got \"" + std::string(value) + "\"");
      return;
    }
    memory_mb_ = mb;
  }
}

}  // namespace lp
