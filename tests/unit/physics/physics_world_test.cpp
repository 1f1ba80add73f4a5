/*
 * Steps a PhysicsWorld by a fixed 0.02 s at a time and checks what it reports: trigger events,
 * solid hits, poses, velocities, masses and error lines. The fixture builds cars and trigger
 * volumes, then turns the events of each step into a short string, and runs() folds a list of
 * those strings into text such as "15x -, enter, 29x stay", so a whole timeline is compared at
 * once. Events and collisions are read after each step and before the next. Parameterised suites
 * put the same scenario through several body types, interruptions, destructions, yaws or bad
 * arguments.
 */
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/physics/step_runs.h"

namespace lp {
namespace {

using test::runs;

// At 5 m/s, the speed used in several tests, one step covers 0.1 m; the step counts expected below
// are worked out from this.
constexpr double kStep = 0.02;  // the engine's fixed step
constexpr float kPi = std::numbers::pi_v<float>;

// The switch has no default, so a compiler can warn when an enumerator is added without a name
// here; "?" is left for a value outside the enumeration.
const char* kind_name(TriggerEventKind kind) {
  switch (kind) {
    case TriggerEventKind::kEnter:
      return "enter";
    case TriggerEventKind::kStay:
      return "stay";
    case TriggerEventKind::kLeave:
      return "leave";
  }
  return "?";
}

// The kinds reported in one step, e.g. "enter" or "leave+stay"; "-" for none.
std::string kinds(const std::vector<TriggerEvent>& events) {
  std::string out;
  for (const TriggerEvent& e : events) {
    if (!out.empty()) out += '+';
    out += kind_name(e.kind);
  }
  // A quiet step needs a visible entry of its own, because the expected timelines count quiet
  // steps as well as eventful ones.
  return out.empty() ? "-" : out;
}

// Names a parameterised case after its `name` field.
struct CaseName {
  // Being a template, one functor serves any case struct with a `name` member. GoogleTest needs
  // these names to be unique within a suite and made of letters and digits, so no spaces or
  // dashes.
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& p) const {
    return p.param.name;
  }
};

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // A 1 m square car, reporting triggers.
  BodyId make_car(BodyType type, PlaneVector at, float yaw = 0.0f) {
    BodyDef def;
    def.type = type;
    def.position = at;
    def.yaw = yaw;
    def.reports_triggers = true;
    const BodyId body = world_.create_body(def);
    // Overwritten by each call, so after a second car it names the newer car's box; copy it first
    // if the older one is still needed.
    car_box_ = world_.add_box(body, BoxDef{});
    return body;
  }

  // A static trigger volume.
  ShapeId make_trigger(PlaneVector at, PlaneVector half_extents = {1.0f, 1.0f}) {
    // The type is left at its default, which is static. The caller gets the shape id, and reaches
    // the body through body_of() when it needs to disable or destroy it.
    BodyDef def;
    def.position = at;
    const BodyId body = world_.create_body(def);
    BoxDef box;
    box.half_extents = half_extents;
    box.is_trigger = true;
    return world_.add_box(body, box);
  }

  // Steps `count` times and returns what each step reported.
  std::vector<std::string> run(int count, const std::function<void(int)>& before_step = {}) {
    std::vector<std::string> out;
    for (int n = 1; n <= count; ++n) {
      // The hook gets the step number counted from 1 and runs before the world moves; an empty
      // std::function must be skipped, since calling one throws.
      if (before_step) before_step(n);
      world_.step(kStep);
      out.push_back(kinds(world_.events()));
    }
    return out;
  }

  // Must stay declared before world_: members are built in order and destroyed in reverse, so the
  // list exists for as long as the world can call the lambda that appends to it.
  std::vector<std::string> errors_;
  // The line arrives as a string_view and is stored as a std::string, so the text stays valid
  // after the callback returns.
  PhysicsWorld world_{[this](std::string_view line) { errors_.emplace_back(line); }};
  ShapeId car_box_;
};

// --- Enter, stay, leave ---------------------------------------------------------------------

struct DriveCase {
  const char* name;
  BodyType type;
  bool teleport;  // moved by set_transform before each step rather than by its velocity
  // Lets GoogleTest print the case by name in failure messages instead of dumping its raw bytes.
  friend void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }
};

class DriveThroughTest : public PhysicsWorldTest,
                         public ::testing::WithParamInterface<DriveCase> {};

// A 1 m car crosses a 2 m volume at 0.1 m a step, starting 3.05 m left of its centre: its front
// edge passes -1 between steps 15 and 16, its back edge passes +1 between steps 45 and 46.
TEST_P(DriveThroughTest, ReportsEnterOnceThenStayEachStepThenLeaveOnce) {
  // The start is offset by 0.05 m so that no edge lands exactly on a boundary: after step 15 the
  // front edge is at -1.05 and after step 16 at -0.95, which leaves room for rounding on both
  // sides.
  const DriveCase& c = GetParam();
  const BodyId car = make_car(c.type, {-3.05f, 0.0f});
  const ShapeId trigger = make_trigger({0.0f, 0.0f});
  if (!c.teleport) world_.set_linear_velocity(car, {5.0f, 0.0f});

  std::vector<bool> inside;
  std::vector<std::string> steps;
  for (int n = 1; n <= 60; ++n) {
    // Computed from n instead of added to the last position, so rounding error does not build up
    // over the 60 steps.
    if (c.teleport) world_.set_transform(car, {{-3.05f + 0.1f * static_cast<float>(n), 0.0f}});
    world_.step(kStep);
    steps.push_back(kinds(world_.events()));
    // Sampled after the step, so it can be matched against the events of that same step.
    inside.push_back(world_.overlaps(trigger, car_box_));
    for (const TriggerEvent& e : world_.events()) {
      EXPECT_EQ(e.trigger, trigger);
      EXPECT_EQ(e.other, car_box_);
    }
  }

  // Enter falls on step 16, stay on steps 17 to 45, leave on step 46, and steps 47 to 60 are
  // quiet: 15 + 1 + 29 + 1 + 14 = 60.
  EXPECT_EQ(runs(steps), "15x -, enter, 29x stay, leave, 14x -");
  // overlaps() is already true in the step that reports enter and already false in the one that
  // reports leave.
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(inside[n - 1], n >= 16 && n <= 45) << "step " << n;
  // The volume never held the car back.
  EXPECT_NEAR(world_.transform(car).position.x, 2.95f, 1e-3f);
  EXPECT_TRUE(world_.collisions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Drives, DriveThroughTest,
    ::testing::Values(DriveCase{"DynamicByVelocity", BodyType::kDynamic, false},
                      DriveCase{"KinematicByVelocity", BodyType::kKinematic, false},
                      DriveCase{"KinematicTeleported", BodyType::kKinematic, true},
                      DriveCase{"DynamicTeleported", BodyType::kDynamic, true}),
    CaseName());

// Reporting is opt-in per body. The crate sits at the trigger's centre from the start, so the flag
// alone decides whether anything is reported.
TEST_F(PhysicsWorldTest, OnlyBodiesThatReportTriggersAreTested) {
  const ShapeId trigger = make_trigger({0.0f, 0.0f});
  BodyDef def;
  def.type = BodyType::kDynamic;
  const BodyId crate = world_.create_body(def);
  const ShapeId crate_box = world_.add_box(crate, BoxDef{});
  // A trigger carried by the car does not report the car itself.
  const BodyId car = make_car(BodyType::kDynamic, {5.0f, 0.0f});
  BoxDef own;
  own.is_trigger = true;
  world_.add_box(car, own);

  EXPECT_EQ(runs(run(3)), "3x -");
  // overlaps() is false although the boxes do intersect: it answers for tracked pairs, not for
  // bare geometry.
  EXPECT_FALSE(world_.overlaps(trigger, crate_box));

  // Turning the flag on in the middle of an overlap starts with an enter at the next step, not
  // with a stay.
  world_.set_reports_triggers(crate, true);
  EXPECT_EQ(runs(run(2)), "enter, stay");
  EXPECT_TRUE(world_.overlaps(trigger, crate_box));
}

// --- Overlaps that end without a leave --------------------------------------------------------

struct InterruptCase {
  const char* name;
  // One function serves both directions, with `on` false to interrupt and true to restore. It
  // returns void because ASSERT_ macros need that; a failed assertion leaves the lambda, not the
  // test that called it.
  std::function<void(PhysicsWorld&, ShapeId trigger, ShapeId car_box, bool on)> toggle;
  friend void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }
};

class InterruptTest : public PhysicsWorldTest,
                      public ::testing::WithParamInterface<InterruptCase> {};

// Nothing moves here, so each change in the reports comes from the toggle. Code that waits for a
// leave to undo an enter will not get one in these cases.
TEST_P(InterruptTest, EndsWithoutLeaveAndComesBackWithFreshEnter) {
  make_car(BodyType::kDynamic, {0.0f, 0.0f});
  const ShapeId trigger = make_trigger({0.0f, 0.0f});
  EXPECT_EQ(runs(run(2)), "enter, stay");

  GetParam().toggle(world_, trigger, car_box_, false);
  // Checked before the next step: the overlap has to end with the call itself, not when the world
  // is stepped again.
  EXPECT_FALSE(world_.overlaps(trigger, car_box_));
  EXPECT_EQ(runs(run(2)), "2x -");

  GetParam().toggle(world_, trigger, car_box_, true);
  EXPECT_EQ(runs(run(2)), "enter, stay");
  EXPECT_TRUE(world_.overlaps(trigger, car_box_));
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, InterruptTest,
    ::testing::Values(InterruptCase{"TriggerShapeOff",
                                    [](PhysicsWorld& w, ShapeId trigger, ShapeId, bool on) {
                                      ASSERT_TRUE(w.set_shape_enabled(trigger, on));
                                    }},
                      InterruptCase{"TriggerBodyDisabled",
                                    [](PhysicsWorld& w, ShapeId trigger, ShapeId, bool on) {
                                      // body_of() has to go on resolving while the body is
                                      // disabled, because the restoring call looks the body up the
                                      // same way.
                                      ASSERT_TRUE(w.set_enabled(w.body_of(trigger), on));
                                    }},
                      InterruptCase{"CarBodyDisabled",
                                    [](PhysicsWorld& w, ShapeId, ShapeId car, bool on) {
                                      ASSERT_TRUE(w.set_enabled(w.body_of(car), on));
                                    }},
                      InterruptCase{"CarShapeOff",
                                    [](PhysicsWorld& w, ShapeId, ShapeId car, bool on) {
                                      ASSERT_TRUE(w.set_shape_enabled(car, on));
                                    }},
                      InterruptCase{"CarStopsReporting",
                                    [](PhysicsWorld& w, ShapeId, ShapeId car, bool on) {
                                      ASSERT_TRUE(w.set_reports_triggers(w.body_of(car), on));
                                    }}),
    CaseName());

struct DestroyCase {
  const char* name;
  // Kept apart from the toggles because destruction cannot be undone: the ids are dead afterwards,
  // so there is no second enter to look for.
  std::function<void(PhysicsWorld&, ShapeId trigger, ShapeId car_box)> destroy;
  friend void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }
};

class DestroyTest : public PhysicsWorldTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyTest, WhileOverlappingEndsWithoutLeave) {
  const BodyId car = make_car(BodyType::kDynamic, {0.0f, 0.0f});
  // At 1 m/s the car moves 0.02 m a step, 0.1 m over all five steps. That keeps it well inside the
  // volume, so the silence afterwards is not due to driving out.
  world_.set_linear_velocity(car, {1.0f, 0.0f});
  const ShapeId trigger = make_trigger({0.0f, 0.0f});
  EXPECT_EQ(runs(run(2)), "enter, stay");

  GetParam().destroy(world_, trigger, car_box_);
  // At least one of the two ids is stale by now, and the query must answer false instead of
  // finding an old pair.
  EXPECT_FALSE(world_.overlaps(trigger, car_box_));
  EXPECT_EQ(runs(run(3)), "3x -");
}

INSTANTIATE_TEST_SUITE_P(
    Destructions, DestroyTest,
    ::testing::Values(
        DestroyCase{"CarBody", [](PhysicsWorld& w, ShapeId,
                                  ShapeId car) { ASSERT_TRUE(w.destroy_body(w.body_of(car))); }},
        DestroyCase{"CarShape", [](PhysicsWorld& w, ShapeId,
                                   ShapeId car) { ASSERT_TRUE(w.destroy_shape(car)); }},
        DestroyCase{"TriggerBody",
                    [](PhysicsWorld& w, ShapeId trigger, ShapeId) {
                      ASSERT_TRUE(w.destroy_body(w.body_of(trigger)));
                    }},
        DestroyCase{"TriggerShape", [](PhysicsWorld& w, ShapeId trigger,
                                       ShapeId) { ASSERT_TRUE(w.destroy_shape(trigger)); }}),
    CaseName());

// --- Freezing -------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, CarFrozenInsideKeepsItsContactAndLeavesCleanlyOnceReleased) {
  // A quarter turn leaves the square's outline as it was, so the step counts stay simple.
  const BodyId car = make_car(BodyType::kDynamic, {-3.05f, 0.0f}, kPi / 2);
  const ShapeId trigger = make_trigger({0.0f, 0.0f});
  world_.set_linear_velocity(car, {5.0f, 0.0f});
  // Step 16 enters and steps 17 to 20 stay, leaving the car at -3.05 + 20 * 0.1 = -1.05, partly
  // inside the volume.
  EXPECT_EQ(runs(run(20)), "15x -, enter, 4x stay");

  // Compared exactly further down, not within a tolerance: switching type must not disturb the
  // pose in the slightest.
  const PlaneTransform before = world_.transform(car);
  ASSERT_TRUE(world_.set_type(car, BodyType::kKinematic));
  EXPECT_EQ(world_.type(car), BodyType::kKinematic);
  // The switch has to clear the velocity. A kinematic body keeps moving at whatever speed it has,
  // and at 5 m/s the 30 steps below would carry it 3 m, out of the far side.
  EXPECT_EQ(world_.linear_velocity(car), (PlaneVector{0.0f, 0.0f}));
  // The first step after the switch already says stay: a type change does not break the overlap
  // into a leave and a new enter.
  EXPECT_EQ(runs(run(30)), "30x stay");
  EXPECT_TRUE(world_.overlaps(trigger, car_box_));
  EXPECT_EQ(world_.transform(car).position, before.position);
  EXPECT_EQ(world_.transform(car).yaw, before.yaw);

  ASSERT_TRUE(world_.set_type(car, BodyType::kDynamic));
  EXPECT_EQ(world_.type(car), BodyType::kDynamic);
  EXPECT_EQ(world_.transform(car).position, before.position);
  EXPECT_EQ(world_.transform(car).yaw, before.yaw);
  // The car must also stand still here, since the count for backing out starts from x = -1.05; a
  // restored speed of 5 m/s would have shifted it by 0.5 m.
  EXPECT_EQ(runs(run(5)), "5x stay");

  // Back out the way it came from x = -1.05 at 0.2 m a step: the front edge passes -1 between
  // the second and third steps.
  world_.set_linear_velocity(car, {-10.0f, 0.0f});
  // The front edge goes from -0.55 to -0.75, -0.95 and then -1.15, so two steps still stay and the
  // third leaves.
  EXPECT_EQ(runs(run(40)), "2x stay, leave, 37x -");
  EXPECT_FALSE(world_.overlaps(trigger, car_box_));
}

// --- Several triggers -----------------------------------------------------------------------

TEST_F(PhysicsWorldTest, TwoTriggersOverOneCarReportInCreationOrder) {
  // Exists to take a low slot and then free it; it is far enough away to play no part in the
  // overlaps.
  const ShapeId scratch = make_trigger({50.0f, 0.0f});
  const ShapeId first = make_trigger({0.5f, 0.0f});
  world_.destroy_body(world_.body_of(scratch));
  const ShapeId second = make_trigger({-0.5f, 0.0f});  // reuses the freed, lower slot
  // Guards the premise of the test: if slots rose in creation order, sorting by slot would give
  // the same result and the checks below would not tell the two apart.
  ASSERT_LT(second.index, first.index);

  const BodyId car = make_car(BodyType::kDynamic, {0.0f, 0.0f});
  const ShapeId nose = car_box_;
  BoxDef tail_def;
  // The tail spans z -1.5 to -0.5, so it reaches 0.5 m into both volumes and each trigger has two
  // shapes to report.
  tail_def.offset = {0.0f, -1.0f};
  const ShapeId tail = world_.add_box(car, tail_def);

  world_.step(kStep);
  using K = TriggerEventKind;
  // Vector equality checks the order too: by trigger in creation order, then by car shape, nose
  // before tail.
  EXPECT_EQ(world_.events(), (std::vector<TriggerEvent>{{K::kEnter, first, nose},
                                                        {K::kEnter, first, tail},
                                                        {K::kEnter, second, nose},
                                                        {K::kEnter, second, tail}}));

  // The first volume spans x -0.5..1.5 and the second -1.5..0.5; the car now spans -2.1..-1.1.
  world_.set_transform(car, {{-1.6f, 0.0f}});
  world_.step(kStep);
  // The car has left the first volume but still covers 0.4 m of the second. Leaves are not grouped
  // apart from stays; the order by trigger holds across kinds.
  EXPECT_EQ(world_.events(), (std::vector<TriggerEvent>{{K::kLeave, first, nose},
                                                        {K::kLeave, first, tail},
                                                        {K::kStay, second, nose},
                                                        {K::kStay, second, tail}}));
}

// --- Yaw ------------------------------------------------------------------------------------

struct YawCase {
  const char* name;
  float yaw;
  PlaneVector nose;  // where the point 2 m ahead of the body (local +Z) lands
  friend void PrintTo(const YawCase& c, std::ostream* os) { *os << c.name; }
};

class YawTest : public PhysicsWorldTest, public ::testing::WithParamInterface<YawCase> {};

// Positive yaw turns +Z towards +X: a quarter turn points the car's nose along +X.
TEST_P(YawTest, TurnsLocalForwardTowardsPlusX) {
  const YawCase& c = GetParam();
  // One probe on each axis direction, 2 m out. They are far enough apart for the nose to touch
  // just one, so a wrong turn shows up as both a missing and an unexpected overlap.
  const PlaneVector points[] = {{0.0f, 2.0f}, {2.0f, 0.0f}, {0.0f, -2.0f}, {-2.0f, 0.0f}};
  std::vector<ShapeId> probes;
  for (PlaneVector p : points) probes.push_back(make_trigger(p, {0.1f, 0.1f}));

  BodyDef def;
  def.type = BodyType::kKinematic;
  def.yaw = c.yaw;
  def.reports_triggers = true;
  const BodyId car = world_.create_body(def);
  BoxDef nose;
  // Only this offset box is added, with nothing at the body's centre, so the overlap shows where
  // local +Z has gone.
  nose.offset = {0.0f, 2.0f};
  nose.half_extents = {0.2f, 0.2f};
  const ShapeId nose_box = world_.add_box(car, nose);
  // The half turn must read back as +pi; a result wrapped to -pi is the same heading but would
  // fail.
  EXPECT_NEAR(world_.transform(car).yaw, c.yaw, 1e-6f);

  world_.step(kStep);
  for (std::size_t i = 0; i < probes.size(); ++i) {
    // True for the one probe at the expected landing point. With the sense of yaw reversed, the
    // zero and half turns would still pass; it is the two quarter turns that catch it.
    const bool at_nose =
        std::abs(points[i].x - c.nose.x) < 1e-3f && std::abs(points[i].z - c.nose.z) < 1e-3f;
    EXPECT_EQ(world_.overlaps(probes[i], nose_box), at_nose)
        << "probe at " << points[i].x << "," << points[i].z;
  }
}

INSTANTIATE_TEST_SUITE_P(Yaws, YawTest,
                         ::testing::Values(YawCase{"Zero", 0.0f, {0.0f, 2.0f}},
                                           YawCase{"QuarterRight", kPi / 2, {2.0f, 0.0f}},
                                           YawCase{"Half", kPi, {0.0f, -2.0f}},
                                           YawCase{"QuarterLeft", -kPi / 2, {-2.0f, 0.0f}}),
                         CaseName());

TEST_F(PhysicsWorldTest, BoxYawTurnsTheSameWayAsBodyYaw) {
  // A stick along local Z turned an eighth of a turn points between +Z and +X.
  const ShapeId right = make_trigger({0.6f, 0.6f}, {0.05f, 0.05f});
  const ShapeId left = make_trigger({-0.6f, 0.6f}, {0.05f, 0.05f});
  // The type stays static, so this also relies on a static reporting body being tested against
  // static triggers.
  BodyDef def;
  def.reports_triggers = true;
  const BodyId car = world_.create_body(def);
  BoxDef box;
  box.half_extents = {0.1f, 1.0f};
  // The stick reaches 1 m from its centre, so its tip lands near (0.71, 0.71) and covers the right
  // probe at (0.6, 0.6). Turned the other way it would cover the left one.
  box.yaw = kPi / 4;
  const ShapeId stick = world_.add_box(car, box);
  world_.step(kStep);
  EXPECT_TRUE(world_.overlaps(right, stick));
  EXPECT_FALSE(world_.overlaps(left, stick));
}

TEST_F(PhysicsWorldTest, PushingTheNoseTowardsPlusXTurnsPositiveYaw) {
  BodyDef def;
  def.type = BodyType::kDynamic;
  const BodyId car = world_.create_body(def);
  world_.add_box(car, BoxDef{});
  // The second vector is where the push is applied, the middle of the car's front edge. The body
  // is at the origin with no yaw, so local and world coordinates agree.
  ASSERT_TRUE(world_.apply_impulse(car, {1.0f, 0.0f}, {0.0f, 0.5f}));
  // An impulse changes the spin at once, before any step; the yaw follows when the world is
  // stepped.
  EXPECT_GT(world_.angular_velocity(car), 0.0f);
  world_.step(kStep);
  EXPECT_GT(world_.transform(car).yaw, 0.0f);

  ASSERT_TRUE(world_.set_angular_velocity(car, 1.0f));
  // Read afresh because the impulse has already turned the car; 1 rad/s over 0.02 s then adds 0.02
  // rad.
  const float yaw = world_.transform(car).yaw;
  world_.step(kStep);
  EXPECT_NEAR(world_.transform(car).yaw - yaw, 0.02f, 1e-5f);
}

// --- Solid collisions -----------------------------------------------------------------------

TEST_F(PhysicsWorldTest, WallStopsADynamicCarAndReportsOneHit) {
  const BodyId car = make_car(BodyType::kDynamic, {0.0f, 0.0f});
  BodyDef wall_def;
  wall_def.position = {3.0f, 0.0f};
  const BodyId wall = world_.create_body(wall_def);
  BoxDef wall_box;
  wall_box.half_extents = {0.5f, 2.0f};
  world_.add_box(wall, wall_box);
  world_.set_linear_velocity(car, {5.0f, 0.0f});

  std::vector<CollisionEvent> hits;
  // The 2 m gap takes about 20 steps; in the remaining 80 the car rests against the wall, and that
  // lasting contact must not count as further hits.
  for (int n = 0; n < 100; ++n) {
    world_.step(kStep);
    hits.insert(hits.end(), world_.collisions().begin(), world_.collisions().end());
  }
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].a, car);
  EXPECT_EQ(hits[0].b, wall);
  // This is the speed at which they met, not what is left once the contact has been solved, which
  // is about zero.
  EXPECT_NEAR(hits[0].closing_speed, 5.0f, 0.05f);
  // The wall's face is at 2.5 and the car is 0.5 deep; Box2D leaves a skin of about 1 cm.
  EXPECT_NEAR(world_.transform(car).position.x, 2.0f, 0.02f);
  EXPECT_NEAR(world_.linear_velocity(car).x, 0.0f, 0.01f);
  // The car reports triggers, but a solid wall gives collisions and no trigger events.
  EXPECT_TRUE(world_.events().empty());
}

// How fast a car met a wall (a face across +X) is its speed into the face: what it has along
// the wall does not count.
TEST_F(PhysicsWorldTest, ACollisionSaysHowFastTheBodiesMet) {
  struct Case {
    PlaneVector velocity;  // m/s
    float closing;         // m/s
  };
  // The third case travels at 5 m/s overall, yet just the 3 m/s along X goes into the face.
  for (const Case& c : {Case{{5.0f, 0.0f}, 5.0f}, Case{{1.0f, 0.0f}, 1.0f},
                        Case{{3.0f, 4.0f}, 3.0f}, Case{{1.0f, -3.0f}, 1.0f}}) {
    // A fresh world for each case, so that no body or contact carries over from the one before.
    PhysicsWorld world;
    BodyDef car_def;
    car_def.type = BodyType::kDynamic;
    const BodyId car = world.create_body(car_def);
    world.add_box(car, BoxDef{});
    BodyDef wall_def;
    wall_def.position = {3.0f, 0.0f};
    const BodyId wall = world.create_body(wall_def);
    BoxDef wall_box;
    // Long enough for the slanted paths: at (1, -3) the car needs about 2 s to reach the face and
    // drifts some 6 m along it, past the end of a wall 2 m either way.
    wall_box.half_extents = {0.5f, 20.0f};
    world.add_box(wall, wall_box);
    world.set_linear_velocity(car, c.velocity);
    std::vector<CollisionEvent> hits;
    // Stops at the first step with a hit. The slowest approach, 1 m/s over 2 m, needs about 100 of
    // the 200 steps.
    for (int n = 0; n < 200 && hits.empty(); ++n) {
      world.step(kStep);
      hits = world.collisions();
    }
    ASSERT_EQ(hits.size(), 1u) << c.velocity.x << ", " << c.velocity.z;
    EXPECT_NEAR(hits[0].closing_speed, c.closing, 0.05f) << c.velocity.x << ", " << c.velocity.z;
  }
}

TEST_F(PhysicsWorldTest, DisabledSolidShapeLetsTheCarThrough) {
  const BodyId car = make_car(BodyType::kDynamic, {0.0f, 0.0f});
  BodyDef wall_def;
  wall_def.position = {3.0f, 0.0f};
  const BodyId wall = world_.create_body(wall_def);
  const ShapeId wall_box = world_.add_box(wall, BoxDef{});
  ASSERT_TRUE(world_.set_shape_enabled(wall_box, false));
  world_.set_linear_velocity(car, {5.0f, 0.0f});
  for (int n = 0; n < 100; ++n) {
    world_.step(kStep);
    EXPECT_TRUE(world_.collisions().empty());
  }
  // 100 steps of 0.1 m with nothing lost: the car went straight through where the wall stands, at
  // x = 3.
  EXPECT_NEAR(world_.transform(car).position.x, 10.0f, 1e-3f);
}

// --- Bodies ---------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, SetTransformWakesASleepingBody) {
  const BodyId car = make_car(BodyType::kDynamic, {0.0f, 0.0f});
  run(60);  // Box2D puts a body to sleep after 0.5 s at rest
  // Without a body that is really asleep, the check that moving it wakes it would prove nothing.
  ASSERT_FALSE(world_.awake(car));
  ASSERT_TRUE(world_.set_transform(car, {{1.0f, 2.0f}, 0.25f}));
  EXPECT_TRUE(world_.awake(car));
  const PlaneTransform t = world_.transform(car);
  EXPECT_EQ(t.position, (PlaneVector{1.0f, 2.0f}));
  EXPECT_FLOAT_EQ(t.yaw, 0.25f);
}

TEST_F(PhysicsWorldTest, MassOverrideSurvivesShapeChangesAndTypeSwitches) {
  const BodyId car = make_car(BodyType::kDynamic, {0.0f, 0.0f});
  EXPECT_FLOAT_EQ(world_.mass(car), 1.0f);  // 1 m^2 at 1 kg/m^2
  ASSERT_TRUE(world_.set_mass(car, 80.0f));
  BoxDef trailer;
  trailer.offset = {0.0f, -1.0f};
  world_.add_box(car, trailer);
  // Box2D works mass out again when shapes change, so the override has to be put back; the boxes
  // alone would give 2 kg.
  EXPECT_FLOAT_EQ(world_.mass(car), 80.0f);
  // A kinematic body has no mass in Box2D, so the 80 kg must be remembered outside the body's
  // computed mass to return with the dynamic type.
  world_.set_type(car, BodyType::kKinematic);
  world_.set_type(car, BodyType::kDynamic);
  EXPECT_FLOAT_EQ(world_.mass(car), 80.0f);
  // Zero drops the override and is not an error, unlike a negative mass. The mass then comes from
  // the shapes again: two boxes of 1 m^2 at 1 kg/m^2.
  ASSERT_TRUE(world_.set_mass(car, 0.0f));
  EXPECT_FLOAT_EQ(world_.mass(car), 2.0f);
}

TEST_F(PhysicsWorldTest, StaleAndEmptyIdsAreHarmless) {
  const BodyId car = make_car(BodyType::kDynamic, {1.0f, 1.0f});
  const ShapeId box = car_box_;
  const ShapeId trigger = make_trigger({0.0f, 0.0f});
  ASSERT_TRUE(world_.destroy_body(car));
  const BodyId reused = world_.create_body(BodyDef{});
  ASSERT_EQ(reused.index, car.index);  // the freed slot is taken again...
  const ShapeId reused_box = world_.add_box(reused, BoxDef{});
  ASSERT_EQ(reused_box.index, box.index);

  // Three ways for an id to be dead: its slot was reused under another generation, it was never
  // assigned, or its index is out of range. Looking up by index alone would let the first one
  // change the new body.
  for (BodyId id : {car, BodyId{}, BodyId{9999, 1}}) {
    SCOPED_TRACE(testing::Message() << "body " << id.index << "/" << id.generation);
    EXPECT_FALSE(world_.contains(id));  // ...but the old id does not name it
    EXPECT_FALSE(world_.destroy_body(id));
    EXPECT_FALSE(world_.set_type(id, BodyType::kKinematic));
    EXPECT_FALSE(world_.set_transform(id, {{5.0f, 5.0f}, 1.0f}));
    EXPECT_FALSE(world_.set_linear_velocity(id, {1.0f, 0.0f}));
    EXPECT_FALSE(world_.set_angular_velocity(id, 1.0f));
    EXPECT_FALSE(world_.apply_force(id, {1.0f, 0.0f}, {0.0f, 0.0f}));
    EXPECT_FALSE(world_.apply_impulse(id, {1.0f, 0.0f}, {0.0f, 0.0f}));
    EXPECT_FALSE(world_.apply_force_to_center(id, {1.0f, 0.0f}));
    EXPECT_FALSE(world_.set_damping(id, 1.0f, 1.0f));
    EXPECT_FALSE(world_.set_mass(id, 1.0f));
    EXPECT_FALSE(world_.set_enabled(id, false));
    EXPECT_FALSE(world_.set_reports_triggers(id, true));
    EXPECT_FALSE(world_.enabled(id));
    EXPECT_FALSE(world_.awake(id));
    EXPECT_EQ(world_.transform(id).position, (PlaneVector{}));
    EXPECT_EQ(world_.linear_velocity(id), (PlaneVector{}));
    EXPECT_EQ(world_.mass(id), 0.0f);
    EXPECT_EQ(world_.user_data(id), 0u);
    // A failed add_box() still returns an id, one that names no shape, so callers test it with
    // contains().
    EXPECT_FALSE(world_.contains(world_.add_box(id, BoxDef{})));
  }
  for (ShapeId id : {box, ShapeId{}, ShapeId{9999, 1}}) {
    SCOPED_TRACE(testing::Message() << "shape " << id.index << "/" << id.generation);
    EXPECT_FALSE(world_.contains(id));
    EXPECT_FALSE(world_.destroy_shape(id));
    EXPECT_FALSE(world_.set_shape_enabled(id, false));
    EXPECT_FALSE(world_.shape_enabled(id));
    EXPECT_FALSE(world_.is_trigger(id));
    EXPECT_FALSE(world_.contains(world_.body_of(id)));
    // The dead id is tried in both positions, since either argument may be the stale one.
    EXPECT_FALSE(world_.overlaps(trigger, id));
    EXPECT_FALSE(world_.overlaps(id, reused_box));
  }
  // The new body was untouched by any of it.
  EXPECT_EQ(world_.transform(reused).position, (PlaneVector{}));
  EXPECT_TRUE(world_.enabled(reused));
  EXPECT_TRUE(world_.contains(reused_box));
  // Dead ids are refused silently, whereas bad values such as NaN write an error line.
  EXPECT_TRUE(errors_.empty());
}

struct BadInputCase {
  const char* name;
  std::function<bool(PhysicsWorld&, BodyId)> call;  // true if the call claims success
  friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class BadInputTest : public PhysicsWorldTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, WritesOneLineAndChangesNothing) {
  // Pose and velocity are all non-zero where it matters, so a call that reset the car to defaults
  // would be noticed.
  const BodyId car = make_car(BodyType::kDynamic, {1.0f, 2.0f}, 0.5f);
  world_.set_linear_velocity(car, {3.0f, 0.0f});
  EXPECT_FALSE(GetParam().call(world_, car));
  EXPECT_EQ(errors_.size(), 1u);
  const PlaneTransform t = world_.transform(car);
  EXPECT_EQ(t.position, (PlaneVector{1.0f, 2.0f}));
  EXPECT_FLOAT_EQ(t.yaw, 0.5f);
  EXPECT_EQ(world_.linear_velocity(car), (PlaneVector{3.0f, 0.0f}));
  // The mass of the single 1 m^2 box also shows that a refused shape was not attached and a
  // refused mass not stored.
  EXPECT_FLOAT_EQ(world_.mass(car), 1.0f);
}

const float kNaN = std::nanf("");

INSTANTIATE_TEST_SUITE_P(
    BadInputs, BadInputTest,
    ::testing::Values(BadInputCase{"BodyAtNaN",
                                   [](PhysicsWorld& w, BodyId) {
                                     BodyDef def;
                                     def.position.x = kNaN;
                                     // This call returns an id, not a bool, so success is judged
                                     // by whether the world knows the id.
                                     return w.contains(w.create_body(def));
                                   }},
                      BadInputCase{"FlatBox",
                                   [](PhysicsWorld& w, BodyId car) {
                                     BoxDef box;
                                     box.half_extents = {0.0f, 1.0f};
                                     return w.contains(w.add_box(car, box));
                                   }},
                      BadInputCase{"NegativeDensity",
                                   [](PhysicsWorld& w, BodyId car) {
                                     BoxDef box;
                                     box.density = -1.0f;
                                     return w.contains(w.add_box(car, box));
                                   }},
                      BadInputCase{"TransformToNaN",
                                   [](PhysicsWorld& w, BodyId car) {
                                     // Just the yaw is bad. The position is valid but differs from
                                     // the car's, so applying half of the transform would show.
                                     return w.set_transform(car, {{0.0f, 0.0f}, kNaN});
                                   }},
                      BadInputCase{"InfiniteVelocity",
                                   [](PhysicsWorld& w, BodyId car) {
                                     return w.set_linear_velocity(car, {INFINITY, 0.0f});
                                   }},
                      BadInputCase{"NaNForce",
                                   [](PhysicsWorld& w, BodyId car) {
                                     return w.apply_force(car, {kNaN, 0.0f}, {0.0f, 0.0f});
                                   }},
                      BadInputCase{"NaNCentralForce",
                                   [](PhysicsWorld& w, BodyId car) {
                                     return w.apply_force_to_center(car, {0.0f, kNaN});
                                   }},
                      BadInputCase{
                          "NegativeMass",
                          [](PhysicsWorld& w, BodyId car) { return w.set_mass(car, -5.0f); }},
                      BadInputCase{"NegativeStep",
                                   [](PhysicsWorld& w, BodyId) {
                                     // step() gives no result to return, so false is fixed here;
                                     // the test rests on the error line and on the car staying
                                     // put, as a step of -0.02 s would move it back by 0.06 m.
                                     w.step(-0.02);
                                     return false;
                                   }}),
    CaseName());

}  // namespace
}  // namespace lp
