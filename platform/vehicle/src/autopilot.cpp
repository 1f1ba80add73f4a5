#include "platform/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/vehicle/car_model.h"

namespace lp {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kGravity = 9.81f;
// Parking-lot driving: cruise at 6 m/s (about 22 km/h), take a right angle at 2 m/s, slow down
// at 2.5 m/s^2 and creep the last metres at 0.8 m/s.
constexpr float kCruiseSpeed = 6.0f;
constexpr float kCornerSpeed = 2.0f;
constexpr float kComfortDecel = 2.5f;
constexpr float kCreepSpeed = 0.8f;
// Of the grip, the share the autopilot corners on.
constexpr float kGripShare = 0.6f;
// The aim point runs 2 m plus half a second ahead, within 2.5 to 6 m.
constexpr float kAimBase = 2.0f;
constexpr float kAimPerSpeed = 0.5f;
constexpr float kAimMin = 2.5f;
constexpr float kAimMax = 6.0f;
// Turns gentler than this are taken at cruise speed; from it to a right angle the speed falls
// to the corner speed.
constexpr float kGentleTurn = 10.0f * kPi / 180.0f;
constexpr float kSharpTurn = 90.0f * kPi / 180.0f;
// Turns further ahead than this do not slow the car yet.
constexpr float kLookAhead = 40.0f;  // m
// Arrived within this of the last waypoint, or once past it.
constexpr float kArrival = 0.6f;  // m
// Searching this many segments ahead for the car keeps a route that doubles back from being
// joined at its far leg.
constexpr int kSearchAhead = 3;
// Held up: pushing at least this throttle for a second below 0.2 m/s; then back off for 1.2 s.
constexpr float kPushing = 0.3f;
constexpr float kStuckSpeed = 0.2f;
constexpr float kStuckTime = 1.0f;
constexpr float kBackOffTime = 1.2f;
constexpr float kBackOffThrottle = -0.6f;
// Throttle: a little to hold speed against rolling resistance, more per m/s below the target;
// above it, coast, then brake gently (only while clearly moving, or the car would reverse).
constexpr float kHoldThrottle = 0.1f;
constexpr float kThrottlePerSpeed = 0.5f;
constexpr float kCoastBand = 0.5f;
constexpr float kBrakePerSpeed = 0.25f;
constexpr float kBrakeOnlyAbove = 1.0f;

float dot(PlaneVector a, PlaneVector b) {
  return a.x * b.x + a.z * b.z;
}
PlaneVector minus(PlaneVector a, PlaneVector b) {
  return {a.x - b.x, a.z - b.z};
}
PlaneVector plus(PlaneVector a, PlaneVector b) {
  return {a.x + b.x, a.z + b.z};
}
PlaneVector scaled(PlaneVector a, float s) {
  return {a.x * s, a.z * s};
}
float length(PlaneVector a) {
  return std::sqrt(dot(a, a));
}
PlaneVector unit(PlaneVector a) {
  const float l = length(a);
  return l > 0.0f ? scaled(a, 1.0f / l) : PlaneVector{0.0f, 1.0f};
}

}  // namespace

void Autopilot::set_route(std::vector<PlaneVector> waypoints) {
  points_.clear();
  for (PlaneVector p : waypoints) {
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;
    // Waypoints on top of each other make a segment of no direction.
    if (!points_.empty() && length(minus(p, points_.back())) < 0.01f) continue;
    points_.push_back(p);
  }
  lengths_.clear();
  turns_.clear();
  joined_ = false;
  segment_ = 0;
  arrived_ = points_.empty();
  stuck_for_ = backing_for_ = backing_steer_ = 0.0f;
}

Autopilot::Where Autopilot::locate(PlaneVector p, int first, int last) const {
  Where best;
  best.distance = std::numeric_limits<float>::infinity();
  for (int i = first; i <= last; ++i) {
    const PlaneVector a = points_[static_cast<std::size_t>(i)];
    const PlaneVector ab = minus(points_[static_cast<std::size_t>(i) + 1], a);
    const float len2 = dot(ab, ab);
    const float raw = dot(minus(p, a), ab) / len2;
    const float t = std::clamp(raw, 0.0f, 1.0f);
    const float d = length(minus(p, plus(a, scaled(ab, t))));
    if (d < best.distance) {
      best.segment = i;
      best.distance = d;
      best.along = lengths_[static_cast<std::size_t>(i)] + t * std::sqrt(len2);
      best.past_end = i + 2 == static_cast<int>(points_.size()) && raw >= 1.0f;
    }
  }
  return best;
}

PlaneVector Autopilot::point_at(float along) const {
  const std::size_t n = points_.size();
  std::size_t i = 0;
  while (i + 2 < n && along > lengths_[i + 1]) ++i;
  const PlaneVector a = points_[i];
  const PlaneVector dir = unit(minus(points_[i + 1], a));
  return plus(a, scaled(dir, along - lengths_[i]));
}

float Autopilot::speed_for(const Where& at, float curvature, const CarSettings& car) const {
  const float cruise = std::min(kCruiseSpeed, car.max_speed * 0.9f);
  float speed = cruise;
  const float aim = kAimMin;  // the pursuit starts turning about this far before a corner
  for (std::size_t i = static_cast<std::size_t>(at.segment) + 1; i + 1 < points_.size(); ++i) {
    const float ahead = lengths_[i] - at.along;
    if (ahead > kLookAhead) break;
    const float turn = turns_[i];
    const float sharpness =
        std::clamp((turn - kGentleTurn) / (kSharpTurn - kGentleTurn), 0.0f, 1.0f);
    const float corner = cruise + (std::min(kCornerSpeed, cruise) - cruise) * sharpness;
    const float room = std::max(0.0f, ahead - aim);
    speed = std::min(speed, std::sqrt(corner * corner + 2.0f * kComfortDecel * room));
  }
  const float to_end = std::max(0.0f, lengths_.back() - at.along - kArrival * 0.5f);
  speed = std::min(speed, std::max(kCreepSpeed, std::sqrt(2.0f * kComfortDecel * to_end)));
  if (std::abs(curvature) > 1e-4f) {
    const float grip = std::min(car.grip_low, car.grip_high);
    speed = std::min(speed, std::max(kCornerSpeed * 0.5f, std::sqrt(kGripShare * grip * kGravity /
                                                                    std::abs(curvature))));
  }
  return speed;
}

AutopilotCommand Autopilot::step(const PlaneTransform& pose, PlaneVector velocity,
                                 const CarSettings& car, float dt) {
  AutopilotCommand hold;
  hold.brake = 1.0f;
  if (arrived_) return hold;

  if (!joined_) {
    // A lone waypoint is reached from where the car stands.
    if (points_.size() == 1) points_.insert(points_.begin(), pose.position);
    lengths_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) {
      lengths_[i] = lengths_[i - 1] + length(minus(points_[i], points_[i - 1]));
    }
    // The corners stay where they are: their angles are worked out once, not in every step.
    turns_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
      const PlaneVector in = unit(minus(points_[i], points_[i - 1]));
      const PlaneVector out = unit(minus(points_[i + 1], points_[i]));
      turns_[i] = std::acos(std::clamp(dot(in, out), -1.0f, 1.0f));
    }
    segment_ = locate(pose.position, 0, static_cast<int>(points_.size()) - 2).segment;
    joined_ = true;
  }
  const int last_segment = static_cast<int>(points_.size()) - 2;
  const Where at = locate(pose.position, segment_, std::min(segment_ + kSearchAhead, last_segment));
  segment_ = at.segment;
  if (at.past_end || length(minus(points_.back(), pose.position)) < kArrival) {
    arrived_ = true;
    return hold;
  }

  const PlaneVector ahead = heading_of(pose.yaw);
  const PlaneVector right = right_of(pose.yaw);
  const float speed = dot(velocity, ahead);
  const float aim = std::clamp(kAimBase + kAimPerSpeed * std::abs(speed), kAimMin, kAimMax);
  const PlaneVector target = point_at(at.along + aim);
  const PlaneVector rear = minus(pose.position, scaled(ahead, car.wheelbase * 0.5f));
  const PlaneVector to_target = minus(target, rear);
  const float side = dot(to_target, right);
  const float front = dot(to_target, ahead);
  const float max_wheel = car.steer_angle * kPi / 180.0f;
  const float curvature = 2.0f * side / std::max(dot(to_target, to_target), 1e-4f);
  float wheel = std::atan(curvature * car.wheelbase);
  if (front < 0.0f) wheel = side >= 0.0f ? max_wheel : -max_wheel;  // behind: full lock round
  const float steer = max_wheel > 0.0f ? std::clamp(wheel / max_wheel, -1.0f, 1.0f) : 0.0f;

  AutopilotCommand cmd;
  if (backing_for_ > 0.0f) {
    backing_for_ -= dt;
    cmd.throttle = kBackOffThrottle;
    cmd.steer = -backing_steer_;
    return cmd;
  }

  float target_speed = speed_for(at, curvature, car);
  if (front < std::abs(side)) target_speed = std::min(target_speed, kCornerSpeed);
  const float error = target_speed - speed;
  if (error >= 0.0f) {
    cmd.throttle = std::clamp(kHoldThrottle + kThrottlePerSpeed * error, 0.0f, 1.0f);
  } else if (error > -kCoastBand || speed < kBrakeOnlyAbove) {
    cmd.throttle = 0.0f;
  } else {
    cmd.throttle = std::clamp(kBrakePerSpeed * error, -1.0f, 0.0f);
  }
  cmd.steer = steer;

  if (cmd.throttle >= kPushing && std::abs(speed) < kStuckSpeed) {
    stuck_for_ += dt;
  } else {
    stuck_for_ = 0.0f;
  }
  if (stuck_for_ >= kStuckTime) {
    stuck_for_ = 0.0f;
    backing_for_ = kBackOffTime;
    backing_steer_ = steer;
  }
  return cmd;
}

}  // namespace lp
