#include "platform/desktop/src/frame_clock.h"

#include <gtest/gtest.h>

namespace lp::test {
namespace {

TEST(FrameClock, CountsRealTimeInTicksWithoutDriftAndClampsStalls) {
  // A nanosecond counter that starts far from zero, as SDL's does.
  constexpr std::uint64_t kNs = 1'000'000'000;
  const std::uint64_t start = 123'456'789'000'000ull;
  FrameClock clock(kNs, start, kTicksPerSecond / 10);
  // 1/60 s is not a whole number of nanoseconds; over 6000 frames the ticks
  // still add up to exactly 100 s.
  Ticks total = 0;
  for (int i = 1; i <= 6000; ++i)
    total += clock.tick(start + static_cast<std::uint64_t>(i) * kNs / 60);
  EXPECT_EQ(total, 100 * kTicksPerSecond);
  // A 5 s stall counts as the 0.1 s cap.
  EXPECT_EQ(clock.tick(start + 105 * kNs), kTicksPerSecond / 10);
  // A counter that steps back gives an empty frame, not a negative one.
  EXPECT_EQ(clock.tick(start + 104 * kNs), 0);
  EXPECT_EQ(clock.tick(start + 105 * kNs + kNs / 100), kTicksPerSecond / 100);
  // Hours in, with a 1 GHz counter, nothing overflows.
  FrameClock late(kNs, 0, kTicksPerSecond);
  EXPECT_EQ(late.tick(10ull * 3600 * kNs), kTicksPerSecond);
  EXPECT_EQ(late.tick(10ull * 3600 * kNs + kNs / 2), kTicksPerSecond / 2);
}

}  // namespace
}  // namespace lp::test
