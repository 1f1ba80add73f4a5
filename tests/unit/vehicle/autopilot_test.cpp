// The autopilot driving the model on a bare PhysicsWorld, through open ground and walled lanes.
#include "platform/vehicle/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/vehicle/car_model.h"

namespace lp {
namespace {

constexpr float kStep = 0.02f;

// Shortest distance from p to the polyline. Projects p on each segment and clamps t to 0..1 so the
// nearest point stays between the ends: for p (3, 10) and the segment (0, 0) to (0, 30), t is 300
// / 900, the point is (0, 10) and the result 3. Fewer than two points give infinity. Neighbouring
// points must differ, as the squared segment length is the divisor.
float distance_to_route(PlaneVector p, const std::vector<PlaneVector>& route) {
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const PlaneVector a = route[i];
    const PlaneVector b = route[i + 1];
    const float abx = b.x - a.x, abz = b.z - a.z;
    const float t =
        std::clamp(((p.x - a.x) * abx + (p.z - a.z) * abz) / (abx * abx + abz * abz), 0.0f, 1.0f);
    best = std::min(best, std::hypot(p.x - (a.x + t * abx), p.z - (a.z + t * abz)));
  }
  return best;
}

// Tests place a car, set a route and call drive(); time_, hits_, worst_ and slowest_reverse_
// accumulate over several drive() calls.
class AutopilotTest : public ::testing::Test {
 protected:
  void make_car(PlaneVector at, float yaw = 0.0f) {
    BodyDef def;
    def.type = BodyType::kDynamic;
    def.position = at;
    def.yaw = yaw;
    def.angular_damping = 0.05f;
    car_ = world_.create_body(def);
    BoxDef box;
    // Half sizes: the car is 1.8 m wide and 4.2 m long.
    box.half_extents = {0.9f, 2.1f};
    world_.add_box(car_, box);
    world_.set_mass(car_, settings_.mass);
  }

  // A static wall from (x0, z0) to (x1, z1).
  void wall(float x0, float z0, float x1, float z1) {
    BodyDef def;
    // Expects x0 < x1 and z0 < z1, or the half extents turn negative. wall(-5, 10, 5, 11) is
    // centred at (0, 10.5) with half extents 5 and 0.5.
    def.position = {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f};
    BoxDef box;
    box.half_extents = {(x1 - x0) * 0.5f, (z1 - z0) * 0.5f};
    world_.add_box(world_.create_body(def), box);
  }

  // Drives until arrived and stopped, or for `seconds`; records what the test looks at.
  void drive(float seconds) {
    // Rounds because 0.02f is not exact, and truncating could lose a step: 30 s is 1500 steps.
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) {
      const PlaneTransform pose = world_.transform(car_);
      // The pilot decides from the pose before the step, the model applies its command to the car,
      // then the world moves; the records below use the new state.
      last_ = pilot_.step(pose, world_.linear_velocity(car_), settings_, kStep);
      model_.step(world_, car_, settings_, {last_.throttle, last_.steer, last_.brake, 0.0f}, kStep);
      world_.step(kStep);
      time_ += kStep;
      hits_ += static_cast<int>(world_.collisions().size());
      const PlaneVector p = world_.transform(car_).position;
      if (!pilot_.route().empty()) {
        worst_ = std::max(worst_, distance_to_route(p, pilot_.route()));
      }
      slowest_reverse_ = std::min(slowest_reverse_, forward_speed(world_, car_));
      // Arriving is not enough, as the car may still be rolling. Checked after the step, so a car
      // already at rest still gets one.
      if (pilot_.arrived() && forward_speed(world_, car_) == 0.0f) return;
    }
  }

  PlaneVector position() const { return world_.transform(car_).position; }
  float distance_to(PlaneVector p) const {
    return std::hypot(position().x - p.x, position().z - p.z);
  }

  PhysicsWorld world_;
  CarSettings settings_;
  CarModel model_;
  Autopilot pilot_;
  BodyId car_;
  AutopilotCommand last_;
  float time_ = 0.0f;
  int hits_ = 0;
  float worst_ = 0.0f;  // farthest from the route, m
  // Starts at 0 and goes below it when the car rolls backwards.
  float slowest_reverse_ = 0.0f;
};

TEST_F(AutopilotTest, FollowsAnLShapedRouteAndStopsAtTheEnd) {
  make_car({0.0f, 0.0f});
  pilot_.set_route({{0, 0}, {0, 30}, {25, 30}});
  drive(30.0f);
  ASSERT_TRUE(pilot_.arrived()) << "at " << position().x << ", " << position().z;
  EXPECT_LT(distance_to({25, 30}), 1.0f);
  EXPECT_LT(worst_, 1.5f);
  EXPECT_LT(time_, 20.0f);
  EXPECT_EQ(last_.throttle, 0.0f);
  EXPECT_EQ(last_.brake, 1.0f);

  // Arrived, it stays put.
  const PlaneVector stopped = position();
  drive(2.0f);
  EXPECT_LT(distance_to(stopped), 1e-3f);
  EXPECT_EQ(last_.throttle, 0.0f);
  EXPECT_EQ(last_.brake, 1.0f);
}

TEST_F(AutopilotTest, SlowsDownForASharpTurn) {
  make_car({0.0f, -2.0f});
  const std::vector<PlaneVector> route = {{0, 0}, {0, 40}, {30, 40}};
  pilot_.set_route(route);
  float fastest = 0.0f;
  // Starts high so that a car that never comes within 4 m of the corner fails the upper bound
  // below.
  float at_corner = 100.0f;  // the slowest near the corner
  for (int i = 0; i < 1500 && !pilot_.arrived(); ++i) {
    // One step per call, to sample the speed after each; 1500 of them make 30 s.
    drive(kStep);
    const float speed = forward_speed(world_, car_);
    fastest = std::max(fastest, speed);
    if (distance_to({0, 40}) < 4.0f) at_corner = std::min(at_corner, speed);
  }
  EXPECT_GT(fastest, 5.0f);
  EXPECT_GT(at_corner, 1.0f);  // it slows, it does not stop
  EXPECT_LT(at_corner, 3.0f);
  EXPECT_TRUE(pilot_.arrived());
}

TEST_F(AutopilotTest, DrivesAParkingLaneOfWallsWithoutTouchingThem) {
  // A lane 5 m wide: up 30 m, right 24 m, down into a bay closed at its end.
  const float w = 2.5f, t = 0.5f;
  // w is half the lane and t the wall thickness, so this wall spans x from -3 to -2.5. A centred
  // car has 2.5 - 0.9 = 1.6 m free on either side.
  wall(-w - t, -5, -w, 30 + w + t);
  wall(w, -5, w + t, 30 - w);
  wall(-w - t, 30 + w, 24 + w + t, 30 + w + t);
  wall(w, 30 - w - t, 24 - w, 30 - w);
  wall(24 + w, 5, 24 + w + t, 30 + w + t);
  wall(24 - w - t, 5, 24 - w, 30 - w);
  wall(24 - w, 5 - t, 24 + w, 5);
  make_car({0.0f, -2.0f});
  // Ends 7 m short of the closing wall; stopped there nose first, the car's front is at z 12 - 2.1
  // = 9.9.
  pilot_.set_route({{0, 0}, {0, 30}, {24, 30}, {24, 12}});
  drive(40.0f);
  EXPECT_TRUE(pilot_.arrived());
  EXPECT_LT(distance_to({24, 12}), 1.0f);
  EXPECT_EQ(hits_, 0);
}

TEST_F(AutopilotTest, BacksOffAWallInItsWay) {
  make_car({0.0f, -2.0f});
  // Lies right across the route, so the waypoint at z 30 cannot be reached straight ahead.
  wall(-5, 10, 5, 11);
  pilot_.set_route({{0, 0}, {0, 30}});
  drive(8.0f);
  EXPECT_FALSE(pilot_.arrived());
  EXPECT_GT(hits_, 0);
  EXPECT_LT(slowest_reverse_, -0.5f);  // it went back to try again
}

TEST_F(AutopilotTest, OneWaypointIsReachedFromWhereTheCarIs) {
  make_car({5.0f, 5.0f}, 1.0f);
  // A lone waypoint forms no segment to follow; the car starts about 21 m away from it.
  pilot_.set_route({{-10, 20}});
  drive(30.0f);
  EXPECT_TRUE(pilot_.arrived());
  EXPECT_LT(distance_to({-10, 20}), 1.0f);
}

TEST_F(AutopilotTest, NoWaypointsHoldsTheCar) {
  make_car({0.0f, 0.0f});
  // Already rolling, so the test shows that an empty route brakes the car and does not merely
  // leave it alone.
  world_.set_linear_velocity(car_, {0.0f, 3.0f});
  pilot_.set_route({});
  // Holds as soon as the empty route is set, before any step.
  EXPECT_TRUE(pilot_.arrived());
  drive(2.0f);
  EXPECT_EQ(forward_speed(world_, car_), 0.0f);
  EXPECT_EQ(last_.brake, 1.0f);
}

}  // namespace
}  // namespace lp
