/*
 * Checks how text settings change the device the game reads: a case builds a fresh Device, applies
 * settings by key and reads the outcome through the getters and the log. The bad values run as one
 * parameterised test, so each pair meets an untouched device and the defaults are what must
 * remain.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"

namespace lp {
namespace {

TEST(Device, DefaultsAreAnAndroidPhoneWith4GB) {
  Device d;
  EXPECT_EQ(d.platform(), DevicePlatform::kAndroid);
  EXPECT_EQ(d.system_memory_mb(), 4096);
}

TEST(Device, SettingsChangeWhatTheGameReads) {
  Log log;
  Device d;
  d.apply_setting("device.platform", "ios", log);
  d.apply_setting("device.ram", "512", log);
  EXPECT_EQ(d.platform(), DevicePlatform::kIos);
  EXPECT_EQ(d.system_memory_mb(), 512);
  EXPECT_TRUE(log.lines().empty());
}

struct BadSetting {
  const char* key;
  const char* value;
};

class DeviceBadSetting : public testing::TestWithParam<BadSetting> {};

// A value that does not read is one error line and changes nothing.
TEST_P(DeviceBadSetting, IsOneErrorLineAndKeepsTheDevice) {
  Log log;
  Device d;
  d.apply_setting(GetParam().key, GetParam().value, log);
  EXPECT_EQ(d.platform(), DevicePlatform::kAndroid);
  EXPECT_EQ(d.system_memory_mb(), 4096);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::kError);
  // The message must name the key, so that the single line tells which setting was refused.
  EXPECT_NE(log.lines()[0].text.find(GetParam().key), std::string::npos);
}

// Names are matched by case: "iOS" fails where "ios" is taken. A number must use up the whole
// text, so "12x" is refused, and 99999999999 is more than 32 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Values, DeviceBadSetting,
    testing::Values(BadSetting{"device.platform", "iOS"}, BadSetting{"device.platform", ""},
                    BadSetting{"device.ram", "-1"}, BadSetting{"device.ram", "12x"},
                    BadSetting{"device.ram", ""}, BadSetting{"device.ram", "99999999999"}));

TEST(Device, PlatformNamesReadBack) {
  for (auto p : {DevicePlatform::kAndroid, DevicePlatform::kIos, DevicePlatform::kDesktop}) {
    EXPECT_EQ(parse_platform(platform_name(p)), p);
  }
}

}  // namespace
}  // namespace lp
