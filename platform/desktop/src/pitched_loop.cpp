/*
 * Resamples a looping clip with a fractional read position kept between calls.
 */
#include "platform/desktop/src/pitched_loop.h"

#include <cassert>
#include <cmath>

namespace lp {

void PitchedLoop::read(std::span<const std::int16_t> clip, double rate,
                       std::span<std::int16_t> out) {
  assert(!clip.empty() && rate > 0.0);
  const double size = static_cast<double>(clip.size());
  for (std::int16_t& o : out) {
    const auto i = static_cast<std::size_t>(position_);
    // At position 2.25, i is 2 and f is 0.25: a quarter of the way from sample 2 to sample 3.
    const double f = position_ - static_cast<double>(i);
    const double a = clip[i];
    const double b = clip[i + 1 < clip.size() ? i + 1 : 0];  // the loop runs on into its start
    o = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
    position_ += rate;
    // The remainder keeps the fraction, so the wrap adds no jump.
    if (position_ >= size) position_ = std::fmod(position_, size);
  }
}

}  // namespace lp
