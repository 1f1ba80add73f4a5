// Game time in integer ticks.
//
// Frame lengths (1/60 s), physics steps (0.02 s) and the waits the game uses
// (0.035 s, 1.5 s, 2.3 s) are all whole numbers of ticks at 720,000 ticks a
// second, so a chain of waits lands exactly where it should; summing floats
// would drift a frame late (0.5 s after 30 frames of 1/60 is 0.49999...).
#pragma once

#include <cmath>
#include <cstdint>

namespace lp {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 720'000;
inline constexpr Ticks kFixedStep = kTicksPerSecond / 50;      // physics step, 0.02 s
inline constexpr Ticks kHeadlessFrame = kTicksPerSecond / 60;  // headless frame, 1/60 s

// Seconds to ticks, rounded to the nearest tick. Negative and NaN waits count as 0.
inline Ticks to_ticks(double seconds) {
  if (!(seconds > 0.0)) return 0;
  return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

inline double to_seconds(Ticks ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

// The engine's clocks as game code reads them. "Scaled" follows the global
// time scale; "real" ignores it.
struct Time {
  Ticks frame_scaled = 0;  // length of the current frame in game time
  Ticks frame_real = 0;    // length of the current frame in real time
  Ticks since_start_scaled = 0;
  Ticks since_start_real = 0;
  std::int64_t frame_count = 0;
  float time_scale = 1.0f;
  int target_frame_rate = -1;  // -1: the platform's default; 0 as the game sets it

  float delta_time() const { return static_cast<float>(to_seconds(frame_scaled)); }
  float unscaled_delta_time() const { return static_cast<float>(to_seconds(frame_real)); }
  double time() const { return to_seconds(since_start_scaled); }
  double realtime() const { return to_seconds(since_start_real); }
};

}  // namespace lp
