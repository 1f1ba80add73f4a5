// DriveInput: what the driver asks of the car in one physics step.
#pragma once

namespace lp {

struct DriveInput {
  float throttle = 0.0f;   // -1 full reverse .. 1 full forward; against the motion it brakes
  float steer = 0.0f;      // -1 full left .. 1 full right
  float brake = 0.0f;      // 0 .. 1
  float handbrake = 0.0f;  // 0 .. 1; locks the rear wheels

  // The same with each value a number within its range (not-a-number counts as 0).
  DriveInput clamped() const;
};

}  // namespace lp
