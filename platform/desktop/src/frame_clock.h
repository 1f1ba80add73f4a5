// FrameClock: real time between frames, from a high-resolution counter, in
// engine ticks.
//
// Ticks are counted from the first reading, so no rounding builds up over
// a long run; a frame longer than `max_frame` (a stall: the window being
// dragged, the machine asleep) counts as `max_frame`.
#pragma once

#include <cstdint>

#include "platform/engine/time.h"

namespace lp {

class FrameClock {
 public:
  FrameClock(std::uint64_t counts_per_second, std::uint64_t start, Ticks max_frame);
  // The ticks since the previous call (or since start), clamped.
  Ticks tick(std::uint64_t now);

 private:
  Ticks since_start(std::uint64_t now) const;
  std::uint64_t frequency_;
  std::uint64_t start_;
  Ticks max_frame_;
  Ticks last_ = 0;
};

}  // namespace lp
