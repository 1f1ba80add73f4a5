// Device: what the game reads of the phone it runs on - which platform it
// is and how much memory it has. A World service (world.service<Device>()).
//
// The automation and the headless player set these through the settings
// device_settings.h declares (platform, memory, local clock); the defaults are
// a mid-range Android phone showing the system's local time.
#pragma once

#include <optional>
#include <string_view>

#include "platform/device/local_clock.h"

namespace lp {

class Log;

enum class DevicePlatform { kAndroid, kIos, kDesktop };

// "android", "ios", "desktop".
std::string_view platform_name(DevicePlatform platform);
std::optional<DevicePlatform> parse_platform(std::string_view name);

class Device {
 public:
  static constexpr int kDefaultMemoryMb = 4096;

  DevicePlatform platform() const { return platform_; }
  void set_platform(DevicePlatform platform) { platform_ = platform; }

  // System memory in MB, as the platform reports it (never below 0).
  int system_memory_mb() const { return memory_mb_; }
  void set_system_memory_mb(int mb);

  // The local date and time of day.
  LocalClock& clock() { return clock_; }
  const LocalClock& clock() const { return clock_; }

  // A short vibration; the count is what the automation sees of it.
  void vibrate() { ++vibrations_; }
  int vibrations() const { return vibrations_; }

  // Whether `key` is one of the device's settings. A value that does not
  // read logs one error line and leaves the device as it was.
  static bool owns_setting(std::string_view key);
  void apply_setting(std::string_view key, std::string_view value, Log& log);

 private:
  DevicePlatform platform_ = DevicePlatform::kAndroid;
  int memory_mb_ = kDefaultMemoryMb;
  LocalClock clock_;
  int vibrations_ = 0;
};

}  // namespace lp
