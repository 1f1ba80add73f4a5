// CarSettings: what makes one car drive unlike another.
//
// The values are the car's own, bound as fields of its VehicleController in the scene (the
// scene names are in brackets), so that each garage car can feel different. The defaults are a
// small hatchback at parking-lot speeds.
#pragma once

#include <string>

namespace lp {

struct CarSettings {
  float mass = 1200.0f;          // [mass] kg
  float engine_force = 6000.0f;  // [engineForce] N of drive at full throttle (5 m/s^2 here)
  float max_speed = 14.0f;       // [maxSpeed] m/s forward, about 50 km/h
  float reverse_speed = 4.0f;    // [reverseSpeed] m/s backward
  float brake_force = 12000.0f;  // [brakeForce] N at full brake (about 1 g here)
  // [engineBraking] m/s^2 of slowing with the throttle let go, on top of 0.4 of rolling: at
  // 0.8 a car coasting from 14 m/s rolls about 80 m; a car-park tune of 6 stops one from
  // 5 m/s within 2 m.
  float engine_braking = 0.8f;
  float steer_angle = 35.0f;  // [steerAngle] degrees of the front wheels at full lock
  float steer_rate = 180.0f;  // [steerRate] degrees a second the front wheels turn
  // Sideways grip of each axle as the cornering it allows, in g (1 is 9.81 m/s^2). It fades
  // from grip_low at standstill to grip_high at max_speed, so a fast car slides wider.
  float grip_low = 1.2f;        // [gripLow]
  float grip_high = 0.8f;       // [gripHigh]
  float handbrake_grip = 0.3f;  // [handbrakeGrip] g of the locked rear wheels
  float wheelbase = 2.6f;       // [wheelBase] m from the front to the rear axle

  // The first unusable value as one line ("maxSpeed must be a number above 0, got -1"), empty
  // when the car can drive on these settings.
  std::string problem() const;
};

}  // namespace lp
