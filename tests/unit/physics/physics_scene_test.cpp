/*
 * Drives a world with physics one fixed step at a time and checks which trigger reports reach
 * which objects, where colliders end up after changes, how a solid wall stops a body and how bad
 * values are reported. Probes on the objects write each report into one shared journal; the
 * fixture turns each frame's journal into one line, and the tests compare the folded run of lines
 * with an expected string. Overlap queries are checked beside the reports, because the two must
 * agree. Many tests let a few quiet steps pass before they change something, so that a placement
 * kept from earlier would show up as a wrong answer.
 */
#include "platform/physics/physics_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/unit/physics/step_runs.h"

namespace lp {
namespace {

using test::runs;

// Writes "<object> enter|stay|exit <other>" for every trigger report it gets.
class TriggerProbe : public Component {
 public:
  // The name is used as text twice below: as a component type in the scene file, and as the prefix
  // of the logged fault.
  static constexpr std::string_view kClassName = "TriggerProbe";
  // No fields are described, so a scene file can place a probe but not connect its journal; the
  // test does that after the load.
  static void describe(ClassBuilder<TriggerProbe>&) {}

  void on_trigger_enter(ObjectRef other) override {
    note("enter", other);
    // Runs after the note, so the report is in the journal even when the callback raises a fault
    // or switches an object off.
    if (on_enter) on_enter(other);
  }
  void on_trigger_stay(ObjectRef other) override { note("stay", other); }
  void on_trigger_exit(ObjectRef other) override { note("exit", other); }

  // Must be set before the first report arrives, since note() uses it unchecked. probe() does so
  // for objects built in code.
  std::vector<std::string>* journal = nullptr;
  std::function<void(ObjectRef)> on_enter;

 private:
  void note(const char* what, ObjectRef other) {
    journal->push_back(owner().name() + " " + what + " " + (other ? other->name() : "<none>"));
  }
};

// The order is part of what is tested: the gate hears first, then the car. The names must match
// those that make_car and make_gate give by default.
const std::string kBothEnter = "Gate enter Car; Car enter Gate";
const std::string kBothStay = "Gate stay Car; Car stay Gate";
const std::string kBothExit = "Gate exit Car; Car exit Gate";

class PhysicsSceneTest : public ::testing::Test {
 protected:
  // The classes are registered and the physics installed before a test creates any object. The
  // last test in the file shows what components do in a world where the install step was left out.
  PhysicsSceneTest() {
    register_physics(registry_);
    registry_.add<TriggerProbe>();
    world_ = std::make_unique<World>(registry_, log_);
    scene_ = &install_physics(*world_);
  }

  TriggerProbe& probe(ObjectRef object) {
    auto& p = object->add_component<TriggerProbe>();
    // All probes share one journal, so its lines keep the order in which the reports were
    // delivered across objects.
    p.journal = &journal_;
    return p;
  }

  // A 1 m dynamic car half a metre off the ground, with a probe.
  ObjectRef make_car(glm::vec3 at, glm::vec3 euler = {0, 0, 0}) {
    ObjectRef car = world_->create_object("Car");
    car->set_position(at);
    // The angles are in degrees about X, Y and Z, so {0, 90, 0} is a quarter turn of yaw.
    car->set_rotation(euler_degrees(euler));
    car->add_component<Rigidbody>();
    car->add_component<BoxCollider>();
    probe(car);
    return car;
  }

  // A static trigger volume with a probe.
  ObjectRef make_gate(glm::vec3 at, std::string name = "Gate", glm::vec3 size = {2, 2, 2}) {
    // No Rigidbody is added, which leaves the gate static; contact reports in these tests come
    // from a car that has one.
    ObjectRef gate = world_->create_object(std::move(name));
    gate->set_position(at);
    auto& box = gate->add_component<BoxCollider>();
    box.set_size(size);
    box.set_trigger(true);
    probe(gate);
    return gate;
  }

  // Both helpers dereference the lookup directly, so the object must already carry the component.
  static Rigidbody& rb(ObjectRef o) { return *o->get_component<Rigidbody>(); }
  static BoxCollider& box(ObjectRef o) { return *o->get_component<BoxCollider>(); }

  // Runs `count` frames of one fixed step each; returns each frame's journal.
  std::vector<std::string> frames(int count, const std::function<void(int)>& before = {}) {
    std::vector<std::string> out;
    for (int n = 1; n <= count; ++n) {
      if (before) before(n);
      // Cleared after the hook and just before the step, so a line holds what the step reported
      // and nothing the hook set off.
      journal_.clear();
      // A frame of exactly one fixed step (0.02 s) runs the physics once, which lets the tests
      // count frames as steps: 5 m/s is 0.1 m a frame.
      world_->step_frame(kFixedStep);
      std::string line;
      for (const std::string& j : journal_) line += (line.empty() ? "" : "; ") + j;
      // A quiet frame becomes "-", so it still counts. Fifteen of them fold to "15x -" in the
      // expected strings, while a line that occurs once in a row stands without a count.
      out.push_back(line.empty() ? "-" : line);
    }
    return out;
  }

  // Members are destroyed in reverse order, so the world goes before the log and the registry it
  // was built with.
  Registry registry_;
  Log log_;
  std::unique_ptr<World> world_;
  PhysicsScene* scene_ = nullptr;
  std::vector<std::string> journal_;
};

// --- Driving through a volume ---------------------------------------------------------------

struct DriveCase {
  // Also serves as the test's name suffix, so it may hold only letters, digits and underscores,
  // and must be unique in its suite.
  const char* name;
  bool kinematic;
  bool moved_by_game;  // the object is placed by game code before each frame
  // Lets googletest print the case by name; otherwise it would dump the bytes of the struct.
  friend void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }
};

class SceneDriveTest : public PhysicsSceneTest, public ::testing::WithParamInterface<DriveCase> {};

// The car crosses a 2 m volume at 0.1 m a step from 3.05 m left of its centre: in from the
// 16th step, out at the 46th.
TEST_P(SceneDriveTest, BothObjectsHearEnterStayExit) {
  const DriveCase& c = GetParam();
  // Contact needs the centres less than 1.5 m apart in X (half of 2 m plus half of 1 m). The odd
  // 0.05 keeps the car off that limit: x is -1.55 after step 15 and -1.45 after step 16, then 1.45
  // after step 45 and 1.55 after step 46, so rounding cannot shift a report by a step.
  ObjectRef car = make_car({-3.05f, 0.5f, 0.0f});
  rb(car).kinematic = c.kinematic;
  ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f});
  // Set once: no drag or gravity may wear it down, or the car would miss the end position checked
  // below.
  if (!c.moved_by_game) rb(car).set_velocity({5.0f, 0.0f, 0.0f});

  std::vector<bool> inside;
  const auto out = frames(60, [&](int n) {
    if (c.moved_by_game) car->set_position({-3.05f + 0.1f * static_cast<float>(n), 0.5f, 0.0f});
    // The hook runs before step n, so this answer belongs to step n - 1, and the last step is
    // asked about after the loop. In the cases moved by game code the car has already been placed
    // for step n here, yet the answer must still be that of the finished step: at n = 16 the car
    // stands at -1.45 and the query says no.
    if (n > 1) inside.push_back(scene_->overlaps(gate, car));
  });
  inside.push_back(scene_->overlaps(gate, car));

  // The counts add up to the 60 frames: 15 quiet, 1 enter, 29 stays (steps 17 to 45), 1 exit at
  // step 46 and 14 quiet.
  EXPECT_EQ(runs(out),
            "15x -, " + kBothEnter + ", 29x " + kBothStay + ", " + kBothExit + ", 14x -");
  // The query must turn true in the step that reports the enter, and false in the step that
  // reports the exit.
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(inside[n - 1], n >= 16 && n <= 45) << "step " << n;
  EXPECT_NEAR(car->position().x, 2.95f, 1e-3f);
  EXPECT_EQ(car->position().y, 0.5f);  // height is the game's
  EXPECT_TRUE(log_.lines().empty());
}

// All three ways of moving share one expected journal, so a body placed by hand must report
// exactly as one moved by its velocity.
INSTANTIATE_TEST_SUITE_P(Drives, SceneDriveTest,
                         ::testing::Values(DriveCase{"DynamicByVelocity", false, false},
                                           DriveCase{"KinematicMovedByGame", true, true},
                                           DriveCase{"DynamicMovedByGame", false, true}),
                         [](const ::testing::TestParamInfo<DriveCase>& p) { return p.param.name; });

TEST_F(PhysicsSceneTest, CarFrozenInsideKeepsItsContactAndLeavesOnceReleased) {
  ObjectRef car = make_car({-3.05f, 0.0f, 0.0f});
  ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f});
  rb(car).set_velocity({5.0f, 0.0f, 0.0f});
  // Twenty steps of 0.1 m leave the car at x -1.05, well inside the limit of 1.5 m.
  EXPECT_EQ(runs(frames(20)), "15x -, " + kBothEnter + ", 4x " + kBothStay);

  // Changing the body's kind in the middle of a contact must not restart it: the stays go on, with
  // no exit and no second enter.
  rb(car).kinematic = true;
  const glm::vec3 frozen_at = car->position();
  EXPECT_EQ(runs(frames(30)), "30x " + kBothStay);
  EXPECT_EQ(car->position(), frozen_at);
  // The 5 m/s set earlier must not show while the car is frozen, so a reader never sees a speed
  // for a car that stands still.
  EXPECT_EQ(rb(car).velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(scene_->overlaps(gate, car));

  // Released and sent back from x = -1.05 at 0.2 m a step: out at the third step.
  rb(car).kinematic = false;
  rb(car).set_velocity({-10.0f, 0.0f, 0.0f});
  EXPECT_EQ(runs(frames(40)), "2x " + kBothStay + ", " + kBothExit + ", 37x -");
}

// --- Contacts that end without an exit ------------------------------------------------------

struct InterruptCase {
  const char* name;
  // Called twice for each case, first with false to break the contact and then with true to
  // restore it. Nothing is moved in between, so the second call has to bring the overlap back by
  // itself.
  std::function<void(ObjectRef car, ObjectRef gate, bool on)> toggle;
  friend void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }
};

class SceneInterruptTest : public PhysicsSceneTest,
                           public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(SceneInterruptTest, EndsWithoutExitAndComesBackWithFreshEnter) {
  // Every case gets the parent, so the one that switches car->parent() has something to switch.
  ObjectRef parent = world_->create_object("Traffic");
  ObjectRef car = make_car({0.0f, 0.0f, 0.0f});
  car->set_parent(parent);
  ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(runs(frames(2)), kBothEnter + ", " + kBothStay);

  GetParam().toggle(car, gate, false);
  // Asked before another step has run: the interruption itself has to end the overlap.
  EXPECT_FALSE(scene_->overlaps(gate, car));
  // Two frames, so that an exit delivered one step late would be caught as well.
  EXPECT_EQ(runs(frames(2)), "2x -");

  GetParam().toggle(car, gate, true);
  // The pair has to be forgotten during the break; if it were remembered, the first frame back
  // would report a stay.
  EXPECT_EQ(runs(frames(2)), kBothEnter + ", " + kBothStay);
  EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, SceneInterruptTest,
    ::testing::Values(InterruptCase{"CarDeactivated",
                                    [](ObjectRef car, ObjectRef, bool on) { car->set_active(on); }},
                      InterruptCase{
                          "CarParentDeactivated",
                          [](ObjectRef car, ObjectRef, bool on) { car->parent()->set_active(on); }},
                      InterruptCase{"GateDeactivated", [](ObjectRef, ObjectRef gate,
                                                          bool on) { gate->set_active(on); }},
                      InterruptCase{"CarColliderDisabled",
                                    [](ObjectRef car, ObjectRef, bool on) {
                                      // The object stays active and its probe can still hear, so
                                      // the silence comes from the collider alone.
                                      car->get_component<BoxCollider>()->set_enabled(on);
                                    }},
                      InterruptCase{"GateColliderDisabled",
                                    [](ObjectRef, ObjectRef gate, bool on) {
                                      gate->get_component<BoxCollider>()->set_enabled(on);
                                    }},
                      // Without its Rigidbody the car is a static box, and static boxes do not set
                      // off triggers.
                      InterruptCase{"CarRigidbodyDisabled",
                                    [](ObjectRef car, ObjectRef, bool on) {
                                      car->get_component<Rigidbody>()->set_enabled(on);
                                    }}),
    [](const ::testing::TestParamInfo<InterruptCase>& p) { return p.param.name; });

TEST_F(PhysicsSceneTest, DestroyingEitherObjectMidContactReportsNoExit) {
  // The side that goes first matters, because in one pass the survivor is the moving body and in
  // the other it is the static trigger.
  for (bool destroy_car : {true, false}) {
    SCOPED_TRACE(destroy_car ? "car destroyed" : "gate destroyed");
    ObjectRef car = make_car({0.0f, 0.0f, 0.0f});
    ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(runs(frames(2)), kBothEnter + ", " + kBothStay);
    world_->destroy(destroy_car ? car : gate);
    // The survivor's probe is still listening, so an exit naming the destroyed object would appear
    // here.
    EXPECT_EQ(runs(frames(3)), "3x -");
    world_->destroy(destroy_car ? gate : car);
    // A step with both objects gone, before the next pass makes a new pair under the same names.
    frames(1);
  }
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PhysicsSceneTest, ReceiverMayDeactivateTheCarOnEnter) {
  ObjectRef car = make_car({0.0f, 0.0f, 0.0f});
  ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f});
  // This switches the car off while the step's reports are still going out, with "Car enter Gate"
  // next in line. Delivery has to look at the receiver's state at that moment, not at the start of
  // the step.
  gate->get_component<TriggerProbe>()->on_enter = [](ObjectRef other) { other->set_active(false); };
  // The car was switched off before its own report: it hears nothing, and nothing ends.
  EXPECT_EQ(runs(frames(3)), "Gate enter Car, 2x -");
  EXPECT_FALSE(scene_->overlaps(gate, car));
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PhysicsSceneTest, AFaultInOneReceiverIsLoggedAndTheOthersStillHear) {
  make_car({0.0f, 0.0f, 0.0f});
  ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f});
  // The fault leaves the gate's handler after its note is written, so both enters are still
  // expected, and the contact goes on to a normal stay.
  gate->get_component<TriggerProbe>()->on_enter = [](ObjectRef) { raise_fault("gate broke"); };
  EXPECT_EQ(runs(frames(2)), kBothEnter + ", " + kBothStay);
  // The entry names the class and the method. It appears once because the second frame reports a
  // stay, which does not run the callback.
  EXPECT_EQ(log_.count("TriggerProbe.on_trigger_enter: gate broke"), 1);
}

// --- Placement ------------------------------------------------------------------------------

// A quarter turn of yaw (rotation [0, 90, 0]) points the car's +Z along world +X.
TEST_F(PhysicsSceneTest, ObjectYawTurnsColliderTowardsPlusX) {
  ObjectRef east = make_gate({2.0f, 0.0f, 0.0f}, "East", {0.2f, 1.0f, 0.2f});
  ObjectRef north = make_gate({0.0f, 0.0f, 2.0f}, "North", {0.2f, 1.0f, 0.2f});
  ObjectRef car = make_car({0.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
  rb(car).kinematic = true;
  box(car).set_size({0.4f, 1.0f, 0.4f});
  // The box sits 2 m ahead of the car along its own +Z. Turned by 90 degrees it lands at (2, 0,
  // 0), on East; if the turn were ignored it would lie on North, and if it went the other way on
  // neither.
  box(car).set_center({0.0f, 0.0f, 2.0f});
  frames(1);
  EXPECT_TRUE(scene_->overlaps(east, car));
  EXPECT_FALSE(scene_->overlaps(north, car));
}

TEST_F(PhysicsSceneTest, PositiveYawRateTurnsForwardTowardsPlusXAndKeepsTilt) {
  ObjectRef car = make_car({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
  // Without drag the full rate acts for the whole step: 1 rad/s for 0.02 s is 0.02 rad, or about
  // 1.146 degrees.
  rb(car).angular_drag = 0.0f;
  rb(car).set_angular_velocity(1.0f);
  frames(1);
  const glm::vec3 euler = to_euler_degrees(car->rotation());
  EXPECT_NEAR(euler.y, 0.02f * 180.0f / std::numbers::pi_v<float>, 1e-3f);
  // The yaw has to be applied on top of the existing rotation. Rebuilding the rotation from yaw
  // alone would lose these 10 degrees.
  EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
  EXPECT_GT(car->forward().x, 0.0f);
}

TEST_F(PhysicsSceneTest, ChildColliderRidesWithItsRigidbodyAndBothObjectsHear) {
  // Facing +X, with its nose one metre ahead: the nose's front edge is 1.5 m ahead of the car.
  ObjectRef car = world_->create_object("Car");
  car->set_position({-4.05f, 0.0f, 0.0f});
  car->set_rotation(euler_degrees({0.0f, 90.0f, 0.0f}));
  // The car has no collider of its own; the box on its child belongs to this Rigidbody and moves
  // with it.
  car->add_component<Rigidbody>();
  probe(car);
  ObjectRef nose = world_->create_object("Nose", car);
  // The offset is local, so the car's quarter turn puts the nose at x -3.05 and its front edge at
  // -2.55. The gate's face at -1 is 1.55 m away, which is crossed in step 16.
  nose->set_local_position({0.0f, 0.0f, 1.0f});
  nose->add_component<BoxCollider>();
  probe(nose);
  ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f});
  rb(car).set_velocity({5.0f, 0.0f, 0.0f});

  const auto out = frames(20);
  // The gate is told of the nose, the object that holds the collider, and not of the car. On the
  // other side both hear: the collider's object first, then the object with the Rigidbody.
  EXPECT_EQ(runs(out),
            "15x -, Gate enter Nose; Nose enter Gate; Car enter Gate, 4x "
            "Gate stay Nose; Nose stay Gate; Car stay Gate");
  EXPECT_TRUE(scene_->overlaps(gate, nose));
}

// A gate's box is placed again only when something above it changed; each of these changes
// brings a gate held 10 m north of a standing car onto it (or, destroyed, takes it away).
struct ChangeAboveCase {
  const char* name;
  std::function<void(World& world, ObjectRef top, ObjectRef holder, ObjectRef gate)> change;
  // True unless a case says otherwise; the last one, which destroys the gate, sets it to false.
  bool overlaps_after = true;
  friend void PrintTo(const ChangeAboveCase& c, std::ostream* os) { *os << c.name; }
};

class GateChangeAboveTest : public PhysicsSceneTest,
                            public ::testing::WithParamInterface<ChangeAboveCase> {};

TEST_P(GateChangeAboveTest, BoxFollowsItsObjectAndParents) {
  ObjectRef car = make_car({10.0f, 0.0f, 0.0f});
  ObjectRef top = world_->create_object("Top");
  ObjectRef holder = world_->create_object("Holder", top);
  // The gate's box is carried by this body and not by a static one, so moving the holder has to
  // carry the box along.
  holder->add_component<Rigidbody>().kinematic = true;
  ObjectRef gate = make_gate({0.0f, 0.0f, 10.0f});
  // The holder stands at the origin, so the gate's local and world places are both (0, 0, 10). The
  // changes below count on that: a parent at (10, 0, -10) puts the gate on the car at (10, 0, 0).
  gate->set_parent(holder);
  // Some steps with nothing moving, so that any kept placement would be a stale one.
  EXPECT_EQ(runs(frames(3)), "3x -");

  GetParam().change(*world_, top, holder, gate);
  frames(2);
  // In the last case the gate no longer exists here, and the query must answer no for it.
  EXPECT_EQ(scene_->overlaps(gate, car), GetParam().overlaps_after);
  EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GateChangeAboveTest,
    ::testing::Values(
        ChangeAboveCase{"ParentMoved",
                        [](World&, ObjectRef, ObjectRef holder, ObjectRef) {
                          holder->set_position({10.0f, 0.0f, -10.0f});
                        }},
        // +Z turned a quarter about Y is +X.
        ChangeAboveCase{"ParentTurned",
                        [](World&, ObjectRef, ObjectRef holder, ObjectRef) {
                          holder->set_rotation(euler_degrees({0.0f, 90.0f, 0.0f}));
                        }},
        ChangeAboveCase{"GrandparentMoved",
                        [](World&, ObjectRef top, ObjectRef, ObjectRef) {
                          // Two levels above the gate: the holder's own local values do not
                          // change, so looking at the direct parent's alone would miss the move.
                          top->set_local_position({10.0f, 0.0f, -10.0f});
                        }},
        ChangeAboveCase{"ReparentedUnderAMovedObject",
                        [](World& world, ObjectRef, ObjectRef, ObjectRef gate) {
                          ObjectRef mover = world.create_object("Mover");
                          mover->set_position({10.0f, 0.0f, -10.0f});
                          // With false the gate keeps its local place of (0, 0, 10) and so jumps
                          // with the new parent to (10, 0, 0). It also leaves the holder's
                          // Rigidbody, so its box needs another body.
                          gate->set_parent(mover, false);
                        }},
        ChangeAboveCase{"MovedWhileInactiveThenActivated",
                        [](World&, ObjectRef top, ObjectRef holder, ObjectRef) {
                          // The move happens while the whole branch is switched off, so activation
                          // has to place the box anew and not bring back where it last stood.
                          top->set_active(false);
                          holder->set_position({10.0f, 0.0f, -10.0f});
                          top->set_active(true);
                        }},
        // Its carrier gone a step after the move, the box stands on a static body of its own.
        ChangeAboveCase{"CarrierRemovedOnceMoved",
                        [](World& world, ObjectRef, ObjectRef holder, ObjectRef) {
                          holder->set_position({10.0f, 0.0f, -10.0f});
                          // This step takes the move into the physics first, so removing the
                          // carrier is the only change left for the next step to handle.
                          world.step_frame(kFixedStep);
                          holder->get_component<Rigidbody>()->remove();
                        }},
        ChangeAboveCase{"MovedOntoTheCarAndDestroyed",
                        [](World& world, ObjectRef top, ObjectRef holder, ObjectRef) {
                          holder->set_position({10.0f, 0.0f, -10.0f});
                          // Destroying the top takes the holder and the gate with it. The move
                          // just before must not leave a box behind on the car.
                          world.destroy(top);
                        },
                        false}),
    [](const ::testing::TestParamInfo<ChangeAboveCase>& p) { return p.param.name; });

// Only the colliders that changed or moved are placed again; each change below must still reach
// the physics in the very next step. The gate starts 10 m north of a standing car, or on it.
BoxCollider& collider(ObjectRef o) {
  // The case lambdas stand outside the fixture and cannot reach its protected box(), so they use
  // this.
  return *o->get_component<BoxCollider>();
}

struct ColliderChangeCase {
  const char* name;
  // Picks the gate's starting z, 0 or 10, so a case can test a contact that appears or one that
  // ends.
  bool starts_on_car;
  std::function<void(World& world, ObjectRef gate)> change;
  bool overlaps_after;
  friend void PrintTo(const ColliderChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ColliderChangeTest : public PhysicsSceneTest,
                           public ::testing::WithParamInterface<ColliderChangeCase> {};

TEST_P(ColliderChangeTest, ReachesThePhysicsInTheNextStep) {
  const ColliderChangeCase& c = GetParam();
  ObjectRef car = make_car({0.0f, 0.0f, 0.0f});
  ObjectRef gate = make_gate({0.0f, 0.0f, c.starts_on_car ? 0.0f : 10.0f});
  // Some steps with nothing moving, so that any kept placement would be a stale one.
  frames(3);
  // Stops the test if the start is wrong; otherwise a case could pass without its change having
  // done anything.
  ASSERT_EQ(scene_->overlaps(gate, car), c.starts_on_car);

  c.change(*world_, gate);
  // A single step: a change picked up one step late fails here.
  frames(1);
  EXPECT_EQ(scene_->overlaps(gate, car), c.overlaps_after);
  EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderChangeTest,
    ::testing::Values(ColliderChangeCase{"Moved", false,
                                         [](World&, ObjectRef gate) {
                                           gate->set_position({0.5f, 0.0f, 0.0f});
                                         },
                                         true},
                      ColliderChangeCase{"MovedAway", true,
                                         [](World&, ObjectRef gate) {
                                           gate->set_position({0.0f, 0.0f, 10.0f});
                                         },
                                         false},
                      // 22 m long around its place 10 m north: it reaches the car.
                      ColliderChangeCase{"Resized", false,
                                         [](World&, ObjectRef gate) {
                                           // Half of 22 m is 11 m, so the box runs from z -1 to 21
                                           // and covers the car, which ends at 0.5.
                                           collider(gate).set_size({2.0f, 2.0f, 22.0f});
                                         },
                                         true},
                      ColliderChangeCase{"ResizedThroughItsField", false,
                                         [](World&, ObjectRef gate) {
                                           BoxCollider& b = collider(gate);
                                           // Writes through the registered field, as generic code
                                           // that knows just the name would. The new size must be
                                           // noticed the same way as one given to set_size.
                                           b.class_info().field("size")->set(
                                               b, glm::vec3(2.0f, 2.0f, 22.0f));
                                         },
                                         true},
                      ColliderChangeCase{"CentreMoved", false,
                                         [](World&, ObjectRef gate) {
                                           // The object stays at z 10 and its box moves alone: 10
                                           // - 10 puts it on the car.
                                           collider(gate).set_center({0.0f, 0.0f, -10.0f});
                                         },
                                         true},
                      ColliderChangeCase{"ObjectScaled", false,
                                         [](World&, ObjectRef gate) {
                                           // Scale multiplies the size: 2 m times 11 gives the
                                           // same 22 m as the resized case, with the collider
                                           // itself untouched.
                                           gate->set_local_scale({1.0f, 1.0f, 11.0f});
                                         },
                                         true},
                      ColliderChangeCase{
                          "MadeSolid", true,
                          [](World&, ObjectRef gate) { collider(gate).set_trigger(false); }, false},
                      ColliderChangeCase{"ReparentedOntoTheCar", false,
                                         [](World& world, ObjectRef gate) {
                                           ObjectRef mover = world.create_object("Mover");
                                           // The mover at z -10 and the gate's local z of 10 add
                                           // up to 0, the car's place.
                                           mover->set_position({0.0f, 0.0f, -10.0f});
                                           gate->set_parent(mover, false);
                                           gate->set_local_position({0.0f, 0.0f, 10.0f});
                                         },
                                         true},
                      ColliderChangeCase{"ReparentedKeepingItsPlace", false,
                                         [](World& world, ObjectRef gate) {
                                           // Here the gate stays at z 10 under its new parent, so
                                           // the change of parent alone must not create an
                                           // overlap.
                                           gate->set_parent(world.create_object("Holder"));
                                         },
                                         false},
                      ColliderChangeCase{
                          "Disabled", true,
                          [](World&, ObjectRef gate) { collider(gate).set_enabled(false); }, false},
                      ColliderChangeCase{"MovedWhileDisabledThenEnabled", false,
                                         [](World&, ObjectRef gate) {
                                           collider(gate).set_enabled(false);
                                           // No box is taking part when the object moves, so
                                           // enabling has to read the current place and not the
                                           // one from before.
                                           gate->set_position({0.5f, 0.0f, 0.0f});
                                           collider(gate).set_enabled(true);
                                         },
                                         true}),
    [](const ::testing::TestParamInfo<ColliderChangeCase>& p) { return p.param.name; });

// --- Solid contacts -------------------------------------------------------------------------

TEST_F(PhysicsSceneTest, SolidWallStopsTheCar) {
  ObjectRef car = make_car({0.0f, 0.0f, 0.0f});
  ObjectRef wall = world_->create_object("Wall");
  wall->set_position({3.0f, 0.0f, 0.0f});
  wall->add_component<BoxCollider>().set_size({1.0f, 1.0f, 4.0f});
  rb(car).set_velocity({5.0f, 0.0f, 0.0f});
  std::vector<std::string> hits;
  // A hundred steps at 0.1 m would carry the car 10 m, far past the wall, so stopping short is the
  // wall's doing.
  for (int n = 0; n < 100; ++n) {
    frames(1);
    // Read after every frame, so the list must hold the events of that frame alone; one that kept
    // old events would add the same hit again and again.
    for (const CollisionEvent& hit : scene_->physics().collisions()) {
      hits.push_back(scene_->object_of(hit.a)->name() + "-" + scene_->object_of(hit.b)->name());
    }
  }
  // One event for the whole contact: a car that goes on resting against the wall is not a new hit.
  EXPECT_EQ(hits, (std::vector<std::string>{"Car-Wall"}));
  // The wall's near face is at x 2.5 and the car is half a metre deep from its centre, so it comes
  // to rest at 2.0.
  EXPECT_NEAR(car->position().x, 2.0f, 0.02f);
  EXPECT_NEAR(rb(car).velocity().x, 0.0f, 0.01f);
}

// --- Scene files and bad input --------------------------------------------------------------

TEST_F(PhysicsSceneTest, SceneFileFieldsReachTheBodies) {
  // The file's names differ from the members: "isKinematic" fills kinematic, "angularDrag" fills
  // angular_drag and "isTrigger" is read back by is_trigger().
  const std::string text = R"({"objects": [
    {"name": "Car", "position": [0, 0, 0], "components": [
      {"type": "Rigidbody", "isKinematic": true, "mass": 80, "drag": 0.5, "angularDrag": 2},
      {"type": "BoxCollider", "size": [1, 1, 2], "center": [0, 0.5, 0]},
      {"type": "TriggerProbe"}]},
    {"name": "Gate", "position": [0, 0, 1.2], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 0.5]}]}]})";
  world_->set_scene_builder(
      [&](World& w, int) { return load_scene_text(w, text, "physics_test.json"); });
  // Everything below needs the loaded objects, so a failed load ends the test and prints the first
  // logged line as its reason.
  ASSERT_TRUE(world_->load_scene_now(0)) << (log_.lines().empty() ? "" : log_.lines()[0].text);
  ObjectRef car = world_->find_path("Car");
  ObjectRef gate = world_->find_path("Gate");
  // Has to come before the first step, which already reports an enter. The gate has no probe in
  // this scene, so the journal holds the car's side alone.
  car->get_component<TriggerProbe>()->journal = &journal_;
  EXPECT_TRUE(rb(car).kinematic);
  EXPECT_EQ(rb(car).mass, 80.0f);
  EXPECT_EQ(rb(car).drag, 0.5f);
  EXPECT_EQ(rb(car).angular_drag, 2.0f);
  EXPECT_EQ(box(car).size(), glm::vec3(1, 1, 2));
  EXPECT_TRUE(box(gate).is_trigger());

  // The car reaches z 1.0 and the gate starts at z 0.95.
  EXPECT_EQ(runs(frames(2)), "Car enter Gate, Car stay Gate");
  // Reads the body itself and not the component, to show that the flag went all the way into the
  // physics.
  EXPECT_EQ(scene_->physics().type(rb(car).body()), BodyType::kKinematic);
  EXPECT_TRUE(scene_->overlaps(gate, car));
}

TEST_F(PhysicsSceneTest, FlatColliderIsReportedOnceAndWorksOnceMended) {
  make_car({0.0f, 0.0f, 0.0f});
  // Flat in Z, so the box has no area on the ground plane although its height is fine.
  ObjectRef gate = make_gate({0.0f, 0.0f, 0.0f}, "Gate", {2.0f, 2.0f, 0.0f});
  EXPECT_EQ(runs(frames(3)), "3x -");
  // Three steps ran with the same bad size, and the message must not be repeated in each of them.
  EXPECT_EQ(log_.count("BoxCollider on 'Gate': its size, scaled, must be above 0 in X and Z; it "
                       "takes no part in physics"),
            1);
  EXPECT_EQ(log_.lines().size(), 1u);
  // The collider has to be looked at again once its size changes; the next step then reports an
  // ordinary enter.
  box(gate).set_size({2.0f, 2.0f, 2.0f});
  EXPECT_EQ(runs(frames(1)), kBothEnter);
}

TEST_F(PhysicsSceneTest, BadMassIsReportedOnceAndKeepsTheOldOne) {
  ObjectRef car = make_car({0.0f, 0.0f, 0.0f});
  rb(car).mass = 80.0f;
  // This step hands the 80 to the body, so there is an earlier mass to keep when the bad one
  // comes.
  frames(1);
  rb(car).mass = -1.0f;
  frames(3);
  EXPECT_EQ(log_.lines().size(), 1u);
  // Asked of the physics body, because the component's own field was overwritten by the test.
  EXPECT_FLOAT_EQ(scene_->physics().mass(rb(car).body()), 80.0f);
}

TEST(PhysicsSceneWithoutPhysics, ComponentsSayTheWorldHasNone) {
  Registry registry;
  // The classes are known but install_physics is not called, so the components can be added and
  // find no physics to join.
  register_physics(registry);
  Log log;
  World world(registry, log);
  ObjectRef car = world.create_object("Car");
  car->add_component<Rigidbody>();
  car->add_component<BoxCollider>();
  world.step_frame(kFixedStep);
  // Each component speaks for itself, so the same car gives one message per component.
  EXPECT_EQ(log.count("Rigidbody on 'Car': this world has no physics"), 1);
  EXPECT_EQ(log.count("BoxCollider on 'Car': this world has no physics"), 1);
  // Reading the velocity must work without a body behind it, and gives zero.
  EXPECT_EQ(car->get_component<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace lp
