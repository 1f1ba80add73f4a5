/*
 * Turns counter readings into ticks since `start` and hands out the step from the latest one so
 * far, held between 0 and `max_frame`.
 */
#include "platform/desktop/src/frame_clock.h"

#include <algorithm>
#include <cassert>

namespace lp {

FrameClock::FrameClock(std::uint64_t counts_per_second, std::uint64_t start, Ticks max_frame)
    : frequency_(counts_per_second), start_(start), max_frame_(max_frame) {
  assert(counts_per_second > 0 && max_frame > 0);
}

Ticks FrameClock::since_start(std::uint64_t now) const {
  const std::uint64_t d = now > start_ ? now - start_ : 0;
  // Whole seconds and the rest apart, so that d * kTicksPerSecond cannot overflow.
  const auto per_second = static_cast<std::uint64_t>(kTicksPerSecond);
  return static_cast<Ticks>((d / frequency_) * per_second +
                            (d % frequency_) * per_second / frequency_);
}

Ticks FrameClock::tick(std::uint64_t now) {
  const Ticks t = since_start(now);
  const Ticks dt = std::clamp<Ticks>(t - last_, 0, max_frame_);
  // Takes the unclamped time, so the excess of a stall is dropped, not paid out over later frames.
  last_ = std::max(last_, t);
  return dt;
}

}  // namespace lp
