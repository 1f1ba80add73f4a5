// Autopilot: drives a car along a route of waypoints with the throttle and steering a player
// would give.
//
// Steering is pure pursuit: aim the car at the point of the route a few metres ahead (more at
// speed), on the arc its rear axle can follow. The speed is the lowest of a cruise speed, what
// lets the car slow down in time for each sharp turn ahead and for the last waypoint, and what
// the grip allows on the arc it is on; throttle against the motion brakes. A car held up by a
// wall backs off on the opposite lock and tries again. At the last waypoint it stops and stays
// stopped: throttle 0, its own brake on.
#pragma once

#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/vehicle/car_settings.h"

namespace lp {

struct AutopilotCommand {
  float throttle = 0.0f;  // -1 .. 1, as DriveInput
  float steer = 0.0f;     // -1 left .. 1 right
  float brake = 0.0f;     // 1 once arrived: the car is held at the last waypoint
};

class Autopilot {
 public:
  // A new route, waypoints in driving order. The first step joins it where it passes nearest
  // the car; a route of one waypoint runs from wherever the car is then.
  void set_route(std::vector<PlaneVector> waypoints);
  const std::vector<PlaneVector>& route() const { return points_; }

  // One fixed step of `dt` seconds: what to drive by, from the car's pose and velocity.
  AutopilotCommand step(const PlaneTransform& pose, PlaneVector velocity, const CarSettings& car,
                        float dt);

  // True from the step that reached the last waypoint.
  bool arrived() const { return arrived_; }

 private:
  struct Where {
    int segment = 0;
    float along = 0.0f;     // arc length of the car's projection, m
    float distance = 0.0f;  // from the route, m
    bool past_end = false;  // beyond the last waypoint
  };
  Where locate(PlaneVector p, int first, int last) const;
  PlaneVector point_at(float along) const;  // beyond either end along the end segments
  float speed_for(const Where& at, float curvature, const CarSettings& car) const;

  std::vector<PlaneVector> points_;
  std::vector<float> lengths_;  // arc length at each waypoint
  std::vector<float> turns_;    // radians the route turns at each inner waypoint
  bool joined_ = false;
  int segment_ = 0;
  bool arrived_ = false;
  float stuck_for_ = 0.0f;    // s spent pushing without moving
  float backing_for_ = 0.0f;  // s left of backing off
  float backing_steer_ = 0.0f;
};

}  // namespace lp
