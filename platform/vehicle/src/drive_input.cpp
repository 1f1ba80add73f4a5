/*
 * Limits throttle and steer to -1..1 and both brakes to 0..1; NaN becomes 0, as std::clamp would
 * pass it on.
 */
#include "platform/vehicle/drive_input.h"

#include <algorithm>
#include <cmath>

namespace lp {
namespace {

float within(float v, float lo, float hi) {
  return std::isnan(v) ? 0.0f : std::clamp(v, lo, hi);
}

}  // namespace

DriveInput DriveInput::clamped() const {
  return {within(throttle, -1.0f, 1.0f), within(steer, -1.0f, 1.0f), within(brake, 0.0f, 1.0f),
          within(handbrake, 0.0f, 1.0f)};
}

}  // namespace lp
