// The device's local clock: reading a set time and running on from it.
#include "platform/device/local_clock.h"

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/engine/log.h"

namespace lp {
namespace {

TEST(LocalTimeText, ReadsOnlyRealDatesAndTimes) {
  // 2024 is a leap year and 2023 is not, which decides the two 29 February rows. Hour 24, a space
  // for the T and a month of one digit are refused too, so an accepted text has a single spelling
  // and can be compared with its formatted form below.
  const std::pair<const char*, bool> cases[] = {
      {"2024-01-31T23:59:00", true},  {"2024-02-29T00:00:00", true},
      {"2023-02-29T00:00:00", false}, {"2024-13-01T00:00:00", false},
      {"2024-01-31T24:00:00", false}, {"2024-01-31 23:59:00", false},
      {"2024-1-31T23:59:00", false},  {"", false},
      {"2024-01-31T23:59:0x", false},
  };
  for (const auto& [text, ok] : cases) {
    const auto t = parse_local_time(text);
    EXPECT_EQ(t.has_value(), ok) << text;
    if (t) {
      EXPECT_EQ(format_local_time(*t), text);
    }
  }
}

TEST(LocalClockRun, RunsOnFromTheSetTimeAcrossMidnightAndYears) {
  // The clock takes its passing time from this function, so the test moves it by changing now,
  // without sleeping.
  double now = 100.0;
  LocalClock clock;
  clock.set_real_clock([&now] { return now; });
  clock.set(*parse_local_time("2023-12-31T23:59:58"));
  EXPECT_EQ(format_local_time(clock.now()), "2023-12-31T23:59:58");
  // 58 s and 1.999 s make 59.999 s, which still shows as 59: fractions are cut, not rounded. The
  // next 0.001 s carries through to the year.
  now += 1.999;
  EXPECT_EQ(format_local_time(clock.now()), "2023-12-31T23:59:59");
  now += 0.001;
  EXPECT_EQ(format_local_time(clock.now()), "2024-01-01T00:00:00");
  // 60 days are the 31 of January and the 29 of February 2024, so this lands on 1 March.
  now += 86400.0 * 60;
  EXPECT_EQ(format_local_time(clock.now()), "2024-03-01T00:00:00");
}

TEST(LocalClockRun, ABadSettingLogsOneLineAndKeepsTheClock) {
  Log log;
  Device device;
  double now = 0.0;
  device.clock().set_real_clock([&now] { return now; });
  device.apply_setting("device.clock", "2024-05-06T07:08:09", log);
  device.apply_setting("device.clock", "tomorrow", log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "device.clock: expected a local time YYYY-MM-DDTHH:MM:SS, got \"tomorrow\"");
  EXPECT_EQ(format_local_time(device.clock().now()), "2024-05-06T07:08:09");
}

TEST(DeviceVibration, CountsEachVibration) {
  Device device;
  EXPECT_EQ(device.vibrations(), 0);
  device.vibrate();
  device.vibrate();
  EXPECT_EQ(device.vibrations(), 2);
}

}  // namespace
}  // namespace lp
