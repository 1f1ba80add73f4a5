#include "platform/vehicle/car_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace lp {
namespace {

// "" when lo <= value (< hi, if hi is given), else the line naming the value.
std::string outside(const char* name, float value, float lo, bool lo_open, float hi = INFINITY) {
  const bool ok = std::isfinite(value) && (lo_open ? value > lo : value >= lo) && value < hi;
  if (ok) return {};
  if (std::isfinite(hi)) {
    return fmt::format("{} must be a number from {} to below {}, got {}", name, lo, hi, value);
  }
  return fmt::format("{} must be a number {} {}, got {}", name, lo_open ? "above" : "of at least",
                     lo, value);
}

}  // namespace

std::string CarSettings::problem() const {
  // Checked in the order the scene lists them, so the first bad field is the one named.
  for (std::string line : {
           outside("mass", mass, 0.0f, true),
           outside("engineForce", engine_force, 0.0f, false),
           outside("maxSpeed", max_speed, 0.0f, true),
           outside("reverseSpeed", reverse_speed, 0.0f, false),
           outside("brakeForce", brake_force, 0.0f, false),
           outside("engineBraking", engine_braking, 0.0f, false),
           // Beyond about 60 degrees a wheel pushes the car sideways more than it steers it.
           outside("steerAngle", steer_angle, 0.0f, false, 80.0f),
           outside("steerRate", steer_rate, 0.0f, true),
           outside("gripLow", grip_low, 0.0f, false),
           outside("gripHigh", grip_high, 0.0f, false),
           outside("handbrakeGrip", handbrake_grip, 0.0f, false),
           outside("wheelBase", wheelbase, 0.0f, true),
       }) {
    if (!line.empty()) return line;
  }
  return {};
}

}  // namespace lp
