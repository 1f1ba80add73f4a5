// The driving model on a bare PhysicsWorld: one car body, no engine around it.
#include "platform/vehicle/car_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace lp {
namespace {

constexpr float kStep = 0.02f;  // the engine's fixed step
constexpr float kGravity = 9.81f;

// A 1.8 m x 4.2 m car on an empty plane, facing +Z.
struct Rig {
  explicit Rig(const CarSettings& s = {}, PlaneVector at = {}, float yaw = 0.0f) : car(s) {
    BodyDef def;
    def.type = BodyType::kDynamic;
    def.position = at;
    def.yaw = yaw;
    def.angular_damping = 0.05f;  // the Rigidbody's default
    body = world.create_body(def);
    BoxDef box;
    box.half_extents = {0.9f, 2.1f};
    world.add_box(body, box);
    world.set_mass(body, car.mass);
  }

  void drive(float seconds, DriveInput input) {
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) {
      model.step(world, body, car, input, kStep);
      world.step(kStep);
    }
  }
  // Drives at `speed` m/s with the given steer, the throttle holding the speed.
  void cruise(float speed, float steer, float seconds, float handbrake = 0.0f) {
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) {
      const float error = speed - forward_speed(world, body);
      DriveInput in{std::clamp(0.2f + 2.0f * error, 0.0f, 1.0f), steer, 0.0f, handbrake};
      model.step(world, body, car, in, kStep);
      world.step(kStep);
    }
  }
  void launch(float speed) {
    const float yaw = world.transform(body).yaw;
    world.set_linear_velocity(body, {std::sin(yaw) * speed, std::cos(yaw) * speed});
  }

  PlaneVector position() const { return world.transform(body).position; }
  float yaw() const { return world.transform(body).yaw; }
  float speed() const { return forward_speed(world, body); }
  // Angle between the heading and the way the car moves; positive when it slides left.
  float slide_angle() const { return -std::atan2(side_speed(world, body), speed()); }

  PhysicsWorld world;
  CarSettings car;
  CarModel model;
  BodyId body;
};

struct Case {
  std::string name;
  std::function<void(Rig&)> run;
  std::function<::testing::AssertionResult(const Rig&)> expect;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

::testing::AssertionResult holds(bool ok, const std::string& what) {
  return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << what;
}

std::string at(const Rig& r) {
  return " (at " + std::to_string(r.position().x) + ", " + std::to_string(r.position().z) +
         ", yaw " + std::to_string(r.yaw()) + ", speed " + std::to_string(r.speed()) + ")";
}

class CarModelCases : public ::testing::TestWithParam<Case> {};

TEST_P(CarModelCases, Drives) {
  Rig rig;
  GetParam().run(rig);
  EXPECT_TRUE(GetParam().expect(rig));
}

const CarSettings kDefault;

INSTANTIATE_TEST_SUITE_P(
    Model, CarModelCases,
    ::testing::Values(
        Case{"AcceleratesToMaxSpeed",
             [](Rig& r) {
               r.drive(8.0f, {1, 0, 0, 0});
             },
             [](const Rig& r) {
               // Held at the limit less one step of rolling resistance; never beyond it.
               return holds(
                   r.speed() > 0.99f * kDefault.max_speed && r.speed() <= kDefault.max_speed,
                   "not at max speed" + at(r));
             }},
        Case{"HalfThrottleStillReachesMaxSpeed",
             [](Rig& r) {
               r.drive(12.0f, {0.5f, 0, 0, 0});
             },
             [](const Rig& r) {
               return holds(r.speed() > 0.99f * kDefault.max_speed, "too slow" + at(r));
             }},
        Case{"ReachesTheAccelerationOfItsEngine",
             [](Rig& r) {
               r.drive(1.0f, {1, 0, 0, 0});
             },
             [](const Rig& r) {
               // 6000 N on 1200 kg less 0.4 m/s^2 rolling: 4.6 m/s after a second.
               return holds(std::abs(r.speed() - 4.6f) < 0.05f, "wrong pull" + at(r));
             }},
        Case{"BrakesToAStopWithinItsDistance",
             [](Rig& r) {
               r.launch(kDefault.max_speed);
               r.drive(3.0f, {0, 0, 1, 0});
             },
             [](const Rig& r) {
               // v^2 / 2a with the brakes alone is the longest it may take.
               const float a = kDefault.brake_force / kDefault.mass;
               const float limit = kDefault.max_speed * kDefault.max_speed / (2.0f * a);
               return holds(
                   r.speed() == 0.0f && r.position().z > 0.8f * limit && r.position().z <= limit,
                   "stopped at " + std::to_string(r.position().z) + " m, limit " +
                       std::to_string(limit) + at(r));
             }},
        Case{"ThrottleAgainstTheMotionBrakes",
             [](Rig& r) {
               r.launch(10.0f);
               r.drive(1.3f, {-1, 0, 0, 0});
             },
             [](const Rig& r) {
               // Braked to a stop within about a second (10 m/s at 10.4 m/s^2), then reversing.
               return holds(
                   r.speed() < 0.0f && r.speed() > -kDefault.reverse_speed && r.position().z < 5.5f,
                   "did not brake first" + at(r));
             }},
        Case{"ReversesUpToItsReverseSpeed",
             [](Rig& r) {
               r.drive(4.0f, {-1, 0, 0, 0});
             },
             [](const Rig& r) {
               return holds(r.speed() < -0.99f * kDefault.reverse_speed &&
                                r.speed() >= -kDefault.reverse_speed && r.position().z < -8.0f,
                            "not reversing at its speed" + at(r));
             }},
        Case{"CoastsToAStop",
             [](Rig& r) {
               r.launch(5.0f);
               r.drive(6.0f, {});
             },
             [](const Rig& r) {
               return holds(r.speed() == 0.0f && r.position().z > 5.0f && r.position().z < 12.0f,
                            "did not roll out" + at(r));
             }},
        Case{"SteerRightTurnsTowardsPlusX",
             [](Rig& r) {
               r.drive(1.5f, {1, 1, 0, 0});
             },
             [](const Rig& r) {
               return holds(r.position().x > 0.5f && r.yaw() > 0.3f, "did not turn right" + at(r));
             }},
        Case{"SteerLeftTurnsTowardsMinusX",
             [](Rig& r) {
               r.drive(1.5f, {1, -1, 0, 0});
             },
             [](const Rig& r) {
               return holds(r.position().x < -0.5f && r.yaw() < -0.3f, "did not turn left" + at(r));
             }},
        Case{"ReversingWithRightSteerSwingsTheNoseLeft",
             [](Rig& r) {
               r.drive(2.0f, {-1, 1, 0, 0});
             },
             [](const Rig& r) {
               return holds(r.position().x > 0.1f && r.yaw() < -0.2f, "wrong swing" + at(r));
             }},
        Case{"FollowsItsFrontWheelsAtLowSpeed", [](Rig& r) { r.cruise(2.0f, 1.0f, 4.0f); },
             [](const Rig& r) {
               // The rear axle's circle: wheelbase / tan(steer angle) = 3.71 m, yaw rate v / R.
               const float radius =
                   kDefault.wheelbase / std::tan(kDefault.steer_angle * 3.14159265f / 180.0f);
               const float expected = r.speed() / radius;
               const float got = r.world.angular_velocity(r.body);
               return holds(std::abs(got - expected) < 0.03f * expected,
                            "yaw rate " + std::to_string(got) + ", wheels ask " +
                                std::to_string(expected) + at(r));
             }},
        Case{"CornersNoHarderThanItsGripAtSpeed",
             [](Rig& r) { r.cruise(kDefault.max_speed, 1.0f, 3.0f); },
             [](const Rig& r) {
               // Steady cornering: lateral acceleration speed x yaw rate, within grip_high.
               const float lateral = std::abs(r.speed() * r.world.angular_velocity(r.body));
               return holds(lateral <= kDefault.grip_high * kGravity * 1.02f && lateral > 3.0f,
                            "lateral " + std::to_string(lateral) + " m/s^2" + at(r));
             }},
        Case{"TurnsTheWheelsAtTheSteerRate",
             [](Rig& r) {
               r.drive(0.1f, {0, 1, 0, 0});
             },
             [](const Rig& r) {
               const float expected = kDefault.steer_rate * 0.1f * 3.14159265f / 180.0f;
               return holds(std::abs(r.model.wheel_angle() - expected) < 1e-4f,
                            "wheel angle " + std::to_string(r.model.wheel_angle()));
             }},
        Case{"BadInputCountsAsNone",
             [](Rig& r) {
               r.drive(1.0f, {std::nanf(""), std::nanf(""), std::nanf(""), 5.0f});
             },
             [](const Rig& r) {
               return holds(r.speed() == 0.0f && r.position().z == 0.0f && std::isfinite(r.yaw()),
                            "moved" + at(r));
             }}),
    [](const ::testing::TestParamInfo<Case>& p) { return p.param.name; });

// A car parked nose first against a wall (a kerb, a pillar) gets out by steering while it
// pushes, as a player expects: the front wheels walk the nose along the wall.
TEST(CarModel, SteersAwayFromAWallItPushesAgainst) {
  for (const float steer : {1.0f, -1.0f}) {
    Rig r;
    BodyDef wall_def;
    wall_def.position = {0.0f, 2.1f + 0.5f + 0.01f};
    const BodyId wall = r.world.create_body(wall_def);
    BoxDef box;
    box.half_extents = {10.0f, 0.5f};
    r.world.add_box(wall, box);
    r.drive(1.0f, {1, 0, 0, 0});  // pushing, going nowhere
    ASSERT_LT(r.position().z, 0.05f);
    r.drive(2.0f, {1, steer, 0, 0});
    EXPECT_GT(r.yaw() * steer, 0.35f) << "steer " << steer << at(r);
  }
}

TEST(CarModel, LessGripAtSpeed) {
  // The same car with grip that fades with speed and with grip that does not: at speed the
  // fading one corners wider; at walking pace the two are the same.
  CarSettings flat;
  flat.grip_high = flat.grip_low;
  const auto yaw_rate = [](const CarSettings& s, float speed) {
    Rig r(s);
    r.cruise(speed, 1.0f, 3.0f);
    return r.world.angular_velocity(r.body);
  };
  EXPECT_LT(yaw_rate(kDefault, 12.0f), 0.8f * yaw_rate(flat, 12.0f));
  EXPECT_NEAR(yaw_rate(kDefault, 1.5f), yaw_rate(flat, 1.5f), 0.01f);
}

TEST(CarModel, HandbrakeSlides) {
  // The same turn at 10 m/s, once with the handbrake pulled: the rear swings out, so the car
  // turns further while it slides wider and slows down.
  const auto turn = [](float handbrake) {
    Rig r;
    r.launch(10.0f);
    r.drive(0.3f, {0.3f, 0.6f, 0, 0});
    r.drive(0.6f, {0, 0.6f, 0, handbrake});
    return r;
  };
  const Rig plain = turn(0.0f);
  const Rig sliding = turn(1.0f);
  EXPECT_GT(sliding.yaw(), plain.yaw() + 0.15f);
  EXPECT_GT(std::abs(sliding.slide_angle()), std::abs(plain.slide_angle()) + 0.15f);
  EXPECT_LT(sliding.speed(), plain.speed() - 0.5f);
}

TEST(CarModel, KinematicBodyIgnoresInput) {
  Rig r({}, {3.0f, 4.0f}, 0.5f);
  r.world.set_type(r.body, BodyType::kKinematic);
  r.drive(2.0f, {1, 1, 0, 0});
  EXPECT_EQ(r.position(), (PlaneVector{3.0f, 4.0f}));
  EXPECT_FLOAT_EQ(r.yaw(), 0.5f);
  EXPECT_EQ(r.world.linear_velocity(r.body), (PlaneVector{}));
}

TEST(CarModel, SameInputsSameDrive) {
  // Two runs of the same drive end bit for bit in the same place.
  const auto run = [] {
    Rig r;
    r.drive(1.0f, {1, 0, 0, 0});
    r.drive(0.7f, {1, -0.6f, 0, 0});
    r.drive(0.4f, {0.2f, 1, 0, 1});
    r.drive(1.0f, {0, 0.3f, 0.5f, 0});
    return r.world.transform(r.body);
  };
  const PlaneTransform a = run();
  const PlaneTransform b = run();
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.yaw, b.yaw);
}

TEST(CarSettings, NamesTheFirstBadValue) {
  EXPECT_EQ(kDefault.problem(), "");
  CarSettings s;
  s.max_speed = -1.0f;
  EXPECT_EQ(s.problem(), "maxSpeed must be a number above 0, got -1");
  s.mass = std::nanf("");
  EXPECT_EQ(s.problem(), "mass must be a number above 0, got nan");
  CarSettings wheels;
  wheels.steer_angle = 90.0f;
  EXPECT_EQ(wheels.problem(), "steerAngle must be a number from 0 to below 80, got 90");
}

// The four garage cars, in garage order, as their scenes set them.
struct GarageCar {
  std::string name;
  CarSettings s;
};

std::ostream& operator<<(std::ostream& os, const GarageCar& c) {
  return os << c.name;
}

CarSettings garage_car(float mass, float engine, float max_speed, float reverse, float brake,
                       float engine_braking, float steer, float steer_rate, float grip_low,
                       float grip_high, float handbrake, float wheelbase) {
  CarSettings s;
  s.mass = mass;
  s.engine_force = engine;
  s.max_speed = max_speed;
  s.reverse_speed = reverse;
  s.brake_force = brake;
  s.engine_braking = engine_braking;
  s.steer_angle = steer;
  s.steer_rate = steer_rate;
  s.grip_low = grip_low;
  s.grip_high = grip_high;
  s.handbrake_grip = handbrake;
  s.wheelbase = wheelbase;
  return s;
}

const GarageCar kGarage[] = {
    {"Hatchback", garage_car(1100, 5500, 5, 3, 11000, 6, 38, 200, 1.25f, 0.85f, 0.30f, 2.5f)},
    {"Saloon", garage_car(1400, 7000, 5, 3, 14000, 6, 34, 170, 1.15f, 0.80f, 0.30f, 2.75f)},
    {"Coupe", garage_car(1300, 9500, 6, 3.2f, 16000, 8, 32, 220, 1.30f, 0.95f, 0.25f, 2.6f)},
    {"Pickup", garage_car(2000, 9000, 4.5f, 2.8f, 18000, 5, 30, 140, 1.00f, 0.70f, 0.35f, 3.1f)},
};

class GarageCars : public ::testing::TestWithParam<GarageCar> {};

TEST_P(GarageCars, DriveOnTheirOwnSettings) {
  const CarSettings& s = GetParam().s;
  ASSERT_EQ(s.problem(), "");
  Rig top(s);
  top.drive(12.0f, {1, 0, 0, 0});
  EXPECT_GT(top.speed(), 0.99f * s.max_speed);
  EXPECT_LE(top.speed(), s.max_speed);

  const float z0 = top.position().z;
  top.drive(3.0f, {0, 0, 1, 0});
  EXPECT_EQ(top.speed(), 0.0f);
  EXPECT_LE(top.position().z - z0, s.max_speed * s.max_speed * s.mass / (2.0f * s.brake_force));

  Rig turn(s);
  turn.drive(1.5f, {1, 1, 0, 0});
  EXPECT_GT(turn.position().x, 0.3f);

  // A car-park tune: a jog forward, about 3 m/s back, and letting go of the throttle at top
  // speed stops the car within about 2 m.
  EXPECT_GE(s.max_speed, 4.0f);
  EXPECT_LE(s.max_speed, 6.0f);
  EXPECT_NEAR(s.reverse_speed, 3.0f, 0.3f);
  Rig coast(s);
  coast.drive(4.0f, {1, 0, 0, 0});
  const float let_go = coast.position().z;
  coast.drive(2.0f, {});
  EXPECT_EQ(coast.speed(), 0.0f);
  EXPECT_LT(coast.position().z - let_go, 2.4f);
}

INSTANTIATE_TEST_SUITE_P(Garage, GarageCars, ::testing::ValuesIn(kGarage),
                         [](const ::testing::TestParamInfo<GarageCar>& p) { return p.param.name; });

TEST(GarageCars, FeelDifferent) {
  // The coupe is the quickest off the line, the pickup turns widest, the hatchback tightest.
  const auto speed_after = [](const CarSettings& s, float seconds) {
    Rig r(s);
    r.drive(seconds, {1, 0, 0, 0});
    return r.speed();
  };
  const auto circle = [](const CarSettings& s) {
    Rig r(s);
    r.cruise(3.0f, 1.0f, 6.0f);
    return r.speed() / r.world.angular_velocity(r.body);  // radius of the path, m
  };
  const float coupe = speed_after(kGarage[2].s, 0.6f);
  for (int i : {0, 1, 3}) EXPECT_GT(coupe, speed_after(kGarage[i].s, 0.6f) + 1.0f) << i;
  EXPECT_LT(circle(kGarage[0].s), circle(kGarage[1].s));
  EXPECT_LT(circle(kGarage[1].s), circle(kGarage[3].s));
}

}  // namespace
}  // namespace lp
