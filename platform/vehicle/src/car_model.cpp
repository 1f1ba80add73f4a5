#include "platform/vehicle/car_model.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace lp {
namespace {

constexpr float kGravity = 9.81f;  // m/s^2
// Rolling resistance, always there (engine braking with the throttle released is the car's).
constexpr float kRollingDecel = 0.4f;  // m/s^2
// Throttle against the motion brakes while the car goes faster than this, and drives the
// other way once it is slower: the usual one-pedal reverse.
constexpr float kAgainstMotionSpeed = 0.5f;  // m/s
// Passes over the three tyre constraints (front side, rear side, rear locked wheels); they
// couple through the spin, and four passes settle them well below a mm/s.
constexpr int kTyrePasses = 4;
// Pushing against something: the car is nearly still, below this share of the speed the last
// step's drive asked for.
constexpr float kBlockedShare = 0.3f;
constexpr float kBlockedSpeed = 0.2f;    // m/s
constexpr float kBlockedSeconds = 0.1f;  // of pushing before the nose walks
constexpr float kWalkSpeed = 0.8f;       // m/s the front wheels walk the nose at, full lock
constexpr float kHalfWidth = 0.9f;       // m, of a car

float radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}
float dot(PlaneVector a, PlaneVector b) {
  return a.x * b.x + a.z * b.z;
}
PlaneVector scaled(PlaneVector a, float s) {
  return {a.x * s, a.z * s};
}
PlaneVector plus(PlaneVector a, PlaneVector b) {
  return {a.x + b.x, a.z + b.z};
}
// The velocity a yaw rate of 1 rad/s gives a point at `offset` from the centre.
PlaneVector spin_lever(PlaneVector offset) {
  return {offset.z, -offset.x};
}

// A tyre pushing at `offset` along `normal` against the body's slip there, with a limit on
// the total push of one step (N*s).
struct Tyre {
  PlaneVector offset;
  PlaneVector normal;
  float limit = 0.0f;
  float pushed = 0.0f;  // impulse so far this step
};

// The drive and brakes: the forward speed after one step. `drive` is the signed push of the
// engine (m/s^2), `resist` all that slows the car, whichever way it goes (m/s^2). Resisting
// after driving lets a held brake hold the car against the engine instead of letting it creep.
float forward_after(float speed, float drive, float resist, const CarSettings& car, float dt) {
  float v = speed;
  if (drive > 0.0f) {
    v = std::min(v + drive * dt, std::max(speed, car.max_speed));
  } else if (drive < 0.0f) {
    v = std::max(v + drive * dt, std::min(speed, -car.reverse_speed));
  }
  const float slow = std::min(std::abs(v), resist * dt);
  return v > 0.0f ? v - slow : v + slow;
}

}  // namespace

PlaneVector heading_of(float yaw) {
  return {std::sin(yaw), std::cos(yaw)};
}
PlaneVector right_of(float yaw) {
  return {std::cos(yaw), -std::sin(yaw)};
}

float forward_speed(const PhysicsWorld& world, BodyId body) {
  return dot(world.linear_velocity(body), heading_of(world.transform(body).yaw));
}

float side_speed(const PhysicsWorld& world, BodyId body) {
  return dot(world.linear_velocity(body), right_of(world.transform(body).yaw));
}

void CarModel::step(PhysicsWorld& world, BodyId body, const CarSettings& car, const DriveInput& raw,
                    float dt) {
  assert(car.problem().empty() && "drive only on checked settings");
  if (!world.contains(body) || world.type(body) != BodyType::kDynamic || !(dt > 0.0f)) return;
  const DriveInput in = raw.clamped();
  const float yaw = world.transform(body).yaw;
  const PlaneVector ahead = heading_of(yaw);
  PlaneVector v = world.linear_velocity(body);
  float spin = world.angular_velocity(body);
  const float mass = car.mass;
  const float half_base = car.wheelbase * 0.5f;
  // Spin inertia of a car about as long as its wheelbase plus overhangs (a 4.2 m x 1.8 m box
  // has m * 1.74 m^2, a 2.6 m wheelbase gives m * 1.69 m^2).
  const float inertia = mass * half_base * half_base;

  // Front wheels turn towards the demand at the steering rate.
  const float demand = in.steer * radians(car.steer_angle);
  const float turn = radians(car.steer_rate) * dt;
  wheel_angle_ += std::clamp(demand - wheel_angle_, -turn, turn);

  // Engine and brakes along the heading.
  const float speed = dot(v, ahead);
  float drive = 0.0f;
  float resist = kRollingDecel + car.brake_force / mass * in.brake;
  if (in.throttle == 0.0f) resist += car.engine_braking;
  const bool against_motion = (in.throttle > 0.0f && speed < -kAgainstMotionSpeed) ||
                              (in.throttle < 0.0f && speed > kAgainstMotionSpeed);
  if (against_motion) {
    resist += car.brake_force / mass * std::abs(in.throttle);
  } else {
    drive = car.engine_force / mass * in.throttle;
  }
  const float new_speed = forward_after(speed, drive, resist, car, dt);
  v = plus(v, scaled(ahead, new_speed - speed));

  // Tyres: each axle carries half the weight; its grip fades with speed, and the handbrake
  // swaps the rear's for the locked wheels' and stops them rolling.
  const float fade = std::clamp(std::abs(new_speed) / car.max_speed, 0.0f, 1.0f);
  const float grip = car.grip_low + (car.grip_high - car.grip_low) * fade;
  const float rear_grip = grip + (car.handbrake_grip - grip) * in.handbrake;
  const float axle_weight_dt = mass * 0.5f * kGravity * dt;
  Tyre tyres[] = {
      {scaled(ahead, half_base), right_of(yaw + wheel_angle_), grip * axle_weight_dt},
      {scaled(ahead, -half_base), right_of(yaw), rear_grip * axle_weight_dt},
      {scaled(ahead, -half_base), ahead, in.handbrake * car.handbrake_grip * axle_weight_dt},
  };
  for (int pass = 0; pass < kTyrePasses; ++pass) {
    for (Tyre& tyre : tyres) {
      if (tyre.limit <= 0.0f) continue;
      const float lever = dot(tyre.normal, spin_lever(tyre.offset));
      const float slip = dot(plus(v, scaled(spin_lever(tyre.offset), spin)), tyre.normal);
      const float effective_mass = 1.0f / (1.0f / mass + lever * lever / inertia);
      const float total = std::clamp(tyre.pushed - slip * effective_mass, -tyre.limit, tyre.limit);
      const float push = total - tyre.pushed;
      tyre.pushed = total;
      v = plus(v, scaled(tyre.normal, push / mass));
      spin += lever * push / inertia;
    }
  }

  // Pushing against a wall or a kerb, turned wheels walk the nose along it: the car turns
  // about its front, as if the front wheels rolled sideways at walking pace, while the drive
  // goes on pushing; once the nose is free the car drives off and this ends. A player steers
  // out without reversing first.
  const bool blocked = drive != 0.0f && std::abs(speed) < kBlockedSpeed;
  const bool stopped_short =
      asked_ * drive > 0.0f && std::abs(speed) < kBlockedShare * std::abs(asked_);
  blocked_for_ =
      blocked && (stopped_short || blocked_for_ > kBlockedSeconds) ? blocked_for_ + dt : 0.0f;
  asked_ = new_speed;
  if (blocked_for_ > kBlockedSeconds && wheel_angle_ != 0.0f) {
    const float way = drive > 0.0f ? 1.0f : -1.0f;  // the nose leads forward, the tail back
    const float turn_rate = way * kWalkSpeed * std::sin(wheel_angle_) / half_base;  // rad/s
    // The pivot: the leading corner on the side it turns to, which stays on the wall.
    const float side = turn_rate * way > 0.0f ? 1.0f : -1.0f;
    const PlaneVector lead =
        plus(scaled(ahead, way * half_base), scaled(right_of(yaw), side * kHalfWidth));
    spin = turn_rate;
    v = plus(scaled(spin_lever(lead), -turn_rate), scaled(ahead, new_speed));
  }

  world.set_linear_velocity(body, v);
  world.set_angular_velocity(body, spin);
}

}  // namespace lp
