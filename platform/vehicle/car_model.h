// CarModel: a top-down driving model on a dynamic body of the ground plane.
//
// The car is two axles on one body (a bicycle seen from above): engine and brakes push along
// the heading, and each axle's tyres push sideways against its slide, up to the grip the axle
// has. Below the grip the car follows its front wheels; above it the car slides: the front
// first (it runs wide) at speed, the rear (it swings round) with the handbrake on.
//
// Each step changes the body's velocity and spin directly, as impulses would; Box2D then moves
// the body and resolves its collisions. Everything is a pure function of the body's state, the
// settings and the input, so the same inputs under the fixed clock give the same drive.
#pragma once

#include "platform/physics/physics_world.h"
#include "platform/vehicle/car_settings.h"
#include "platform/vehicle/drive_input.h"

namespace lp {

class CarModel {
 public:
  // One step of `dt` seconds (the engine's 0.02), before the physics step. `car` must have no
  // problem(). A body that is not dynamic (a frozen car) is left alone: input changes nothing.
  void step(PhysicsWorld& world, BodyId body, const CarSettings& car, const DriveInput& input,
            float dt);

  // The front wheels' angle, radians, positive to the right.
  float wheel_angle() const { return wheel_angle_; }
  // Wheels straight again (a car put back on its start).
  void reset() {
    wheel_angle_ = 0.0f;
    asked_ = blocked_for_ = 0.0f;
  }

 private:
  float wheel_angle_ = 0.0f;
  float asked_ = 0.0f;        // forward speed the last step's drive asked for, m/s
  float blocked_for_ = 0.0f;  // s the drive has been pushing without moving the car
};

// The heading as a unit vector on the plane, and the car's right.
PlaneVector heading_of(float yaw);
PlaneVector right_of(float yaw);
// Speed along the heading, m/s (negative while reversing), and sideways (positive to the right).
float forward_speed(const PhysicsWorld& world, BodyId body);
float side_speed(const PhysicsWorld& world, BodyId body);

}  // namespace lp
