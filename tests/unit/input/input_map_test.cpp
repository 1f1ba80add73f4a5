// The player's keys and controller buttons through the InputMap: what each
// does to the car's inputs, held or hold-free, and the Controls panel's
// capture of a new key.
#include "platform/input/input_map.h"

#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controls.h"
#include "tests/support/scratch_dir.h"

namespace lp::test {
namespace {

// A base class rather than a member, because bases are constructed first: the registry exists and
// holds the vehicle classes before the derived fixture's World takes a reference to it.
struct VehicleClasses {
  VehicleClasses() { register_vehicle(registry); }
  Registry registry;
};

// A world whose on-screen driving controls are shown, so that input reaches the car.
struct DrivingFixture : VehicleClasses {
  // The component is added while the object is inactive, so the switch to active happens with
  // VehicleControls already in place, and that opens the gate for input.
  DrivingFixture() {
    controls->set_active(false);
    controls->add_component<VehicleControls>();
    controls->set_active(true);
  }
  // Declaration order is construction order here: world needs log, and driving and controls both
  // come from world. Moving a member up would use another before it exists.
  Log log;
  World world{registry, log};
  Driving& driving = install_driving(world);
  ObjectRef controls = world.create_object("Controls");
  InputMap input{{}, log};
  // Passes on what the map returns: an action the shell has to carry out, such as kPause for
  // Escape, or nullopt when nothing is left for the caller, as for C.
  std::optional<InputAction> key(const char* name, bool down) {
    return input.key(name, down, &driving);
  }
  void tap(const char* name) {
    key(name, true);
    key(name, false);
  }
};

// Opposite directions add up: Up gives 1, Down adds -1 and the sum is 0, then letting go of Up
// leaves -1. Releasing one key must therefore recompute the value, not zero it.
TEST(InputMap, ThrottleAndSteerFollowTheHeldKeys) {
  DrivingFixture f;
  f.key("Up", true);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f);
  f.key("Down", true);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f) << "forward and reverse cancel out";
  f.key("Up", false);
  EXPECT_EQ(f.driving.held_throttle(), -1.0f);
  f.key("Down", false);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);

  f.key("Left", true);
  EXPECT_EQ(f.driving.held_steer(), -1.0f);
  // Key and button are tracked as separate holds of one action, so steering returns to the middle
  // only after both are up.
  f.input.button("dpleft", true, &f.driving);  // a button for the same action
  f.key("Left", false);
  EXPECT_EQ(f.driving.held_steer(), -1.0f) << "the button still holds it";
  f.key("Right", true);
  EXPECT_EQ(f.driving.held_steer(), 0.0f);
  f.input.button("dpleft", false, &f.driving);
  EXPECT_EQ(f.driving.held_steer(), 1.0f);

  f.key("Left Shift", true);
  EXPECT_EQ(f.driving.held_handbrake(), 1.0f);
  f.key("Left Shift", false);
  EXPECT_EQ(f.driving.held_handbrake(), 0.0f);
}

TEST(InputMap, KeysHeldWhileTheControlsAreAwayAreNotReplayed) {
  DrivingFixture f;
  f.controls->set_active(false);
  f.key("Up", true);
  f.key("Q", true);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
  f.controls->set_active(true);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f) << "the key went down behind the gate";
  // A press made while the controls were away counts for nothing until the key is released and
  // pressed afresh, so the car does not start off by itself when they return.
  f.key("Up", false);
  f.key("Up", true);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f);
  f.controls->set_active(false);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f) << "let go with the controls";
}

TEST(InputMap, UntouchedInputsKeepWhatOthersHeld) {
  DrivingFixture f;
  // These values are set on Driving directly, past the map. Tapping keys of other actions must not
  // make the map write its own zero throttle and steer over them.
  f.driving.set_throttle(0.4f);  // as the automation holds it
  f.driving.set_steer(-0.3f);
  f.tap("Q");
  f.tap("Space");
  EXPECT_EQ(f.driving.held_throttle(), 0.4f);
  EXPECT_EQ(f.driving.held_steer(), -0.3f);
}

// A bare counter would fail here: the stray release takes it to -1, the press brings it back to 0,
// and reverse would never engage.
TEST(InputMap, AReleaseWithoutItsPressCountsForNothing) {
  DrivingFixture f;
  f.key("Down", false);  // pressed before the window had focus
  f.key("Down", true);
  EXPECT_EQ(f.driving.held_throttle(), -1.0f);
  f.key("Down", false);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
}

// Actions take three routes: pause and full screen are returned to the caller, the camera changes
// Driving itself, and horn, lights and respawn reach the game handler. Each tap sends a press and
// a release, yet the handler's list holds each action once, so only the press reports.
TEST(InputMap, ShellAndGameActionsGoWhereTheyBelong) {
  DrivingFixture f;
  std::vector<InputAction> game;
  f.input.set_game_handler([&](InputAction a) { game.push_back(a); });
  EXPECT_EQ(f.key("Escape", true), InputAction::kPause);
  EXPECT_EQ(f.key("F11", true), InputAction::kFullscreen);
  EXPECT_EQ(f.key("C", true), std::nullopt);
  EXPECT_TRUE(f.driving.top_view());
  f.key("C", false);
  EXPECT_TRUE(f.driving.top_view()) << "the release does not switch back";
  f.tap("N");
  f.tap("L");
  f.tap("R");
  f.tap("F5");  // bound to nothing
  EXPECT_EQ(game, (std::vector<InputAction>{InputAction::kHorn, InputAction::kLights,
                                            InputAction::kRespawn}));
}

TEST(InputMap, AReboundKeyDrivesAndTheOldOneDoesNot) {
  DrivingFixture f;
  f.input.listen(InputAction::kThrottle);
  // The captured press is used up by the binding, and capture ends with it. The key has to be let
  // go and pressed again before it drives.
  f.key("T", true);  // the panel's capture: no throttle yet
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
  EXPECT_FALSE(f.input.listening());
  f.key("T", false);
  f.key("Up", true);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f) << "Up is no longer the throttle";
  f.key("Up", false);
  f.key("T", true);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f);
  f.input.listen(InputAction::kBrake);
  f.key("", true);  // a key SDL has no name for: still waiting
  EXPECT_EQ(f.input.listening(), InputAction::kBrake);
  f.input.button("a", true, &f.driving);  // the handbrake's button swaps over
  EXPECT_EQ(f.input.bindings().of(InputAction::kBrake).button, "a");
  // A swap hands over the button the action had before. The brake had none, so the handbrake is
  // left with none.
  EXPECT_EQ(f.input.bindings().of(InputAction::kHandbrake).button, "");
}

// Hold-free: each row taps the keys in turn and gives the pedal down afterwards.
TEST(InputMap, HoldFreePedalsStayDownUntilTappedAgainOrAnotherIsPressed) {
  using Pedal = Driving::Pedal;
  struct Case {
    std::vector<const char*> taps;
    Pedal down;
  };
  // A tap on the pedal that is down lifts it, and a tap on another replaces it: Up then Down ends
  // in reverse, not in both. The last row shows that steering and the handbrake leave the throttle
  // pedal down.
  for (const Case& c : {
           Case{{"Up"}, Pedal::kThrottle},
           Case{{"Up", "Up"}, Pedal::kNone},
           Case{{"Down"}, Pedal::kReverse},
           Case{{"Up", "Down"}, Pedal::kReverse},
           Case{{"Up", "Space"}, Pedal::kBrake},
           Case{{"Space", "Space"}, Pedal::kNone},
           Case{{"Space", "Up"}, Pedal::kThrottle},
           Case{{"Up", "Left", "Left Shift"}, Pedal::kThrottle},
       }) {
    // A fresh fixture for each row, since a pedal left down by one row would turn the next row's
    // first tap into a lift.
    DrivingFixture f;
    f.driving.set_hold_free(true);
    std::string row;
    for (const char* k : c.taps) {
      f.tap(k);
      row += std::string(k) + " ";
    }
    EXPECT_EQ(f.driving.pedal_down(), c.down) << row;
    EXPECT_EQ(f.driving.held_throttle(), 0.0f) << row << "a pedal down is no held value";
  }
}

TEST(InputMap, HoldFreeKeepsSteeringHeldAndLetsGoWithTheGate) {
  DrivingFixture f;
  f.driving.set_hold_free(true);
  f.key("Left", true);
  EXPECT_EQ(f.driving.held_steer(), -1.0f);
  f.key("Left", false);
  EXPECT_EQ(f.driving.held_steer(), 0.0f) << "steering keeps its hold";
  f.tap("Up");
  f.controls->set_active(false);  // a pause
  f.controls->set_active(true);
  EXPECT_EQ(f.driving.pedal_down(), Driving::Pedal::kNone);
  // Had the gate left the pedal recorded as down, this tap would lift it and the result would be
  // kNone.
  f.tap("Up");
  EXPECT_EQ(f.driving.pedal_down(), Driving::Pedal::kThrottle)
      << "one tap after the pause puts it down again";
  f.driving.set_hold_free(false);
  EXPECT_EQ(f.driving.pedal_down(), Driving::Pedal::kNone) << "switched off, it lifts";
}

// 3000 of 32767 is about 9% of the travel and still reads 0. Both ends of the steering range must
// give exactly 1 in size, although dividing -32768 by 32767 would go slightly past -1. A trigger
// has no negative side, so -32768 reads 0.
TEST(InputMap, PadAxesWithADeadZone) {
  struct Case {
    PadAxis axis;
    int raw;
    float value;
  };
  for (const Case& c : {Case{PadAxis::kSteer, 0, 0.0f}, Case{PadAxis::kSteer, 3000, 0.0f},
                        Case{PadAxis::kSteer, -3000, 0.0f}, Case{PadAxis::kSteer, 32767, 1.0f},
                        Case{PadAxis::kSteer, -32768, -1.0f}, Case{PadAxis::kThrottle, 32767, 1.0f},
                        Case{PadAxis::kThrottle, -32768, 0.0f}, Case{PadAxis::kBrake, 0, 0.0f}}) {
    EXPECT_FLOAT_EQ(pad_axis_value(c.axis, c.raw), c.value) << c.raw;
  }
  // Half travel reads below 0.5 because the range outside the dead zone is stretched to 0..1: a
  // zone of 0.2 would give (0.5 - 0.2) / 0.8 = 0.375. The loose bounds leave room to tune the
  // zone.
  const float half = pad_axis_value(PadAxis::kSteer, 16384);
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.5f);
}

TEST(InputMap, PadAndKeysAddUpWithinFullTravel) {
  DrivingFixture f;
  f.input.axis(PadAxis::kThrottle, 0.5f, f.driving);
  EXPECT_EQ(f.driving.held_throttle(), 0.5f);
  // The trigger's 0.5 and the key's 1 add up to 1.5, which is cut to full travel, 1.
  f.key("Up", true);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f);
  f.input.axis(PadAxis::kSteer, -0.25f, f.driving);
  EXPECT_EQ(f.driving.held_steer(), -0.25f);
  f.input.axis(PadAxis::kBrake, 0.75f, f.driving);
  EXPECT_EQ(f.driving.brake_input(), 0.75f) << "the trigger holds the brake at its travel";

  f.input.release_all(f.driving);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
  EXPECT_EQ(f.driving.held_steer(), 0.0f);
  EXPECT_EQ(f.driving.brake_input(), 0.0f);
  // release_all has already forgotten the key, so its late release must not subtract a second
  // time.
  f.key("Up", false);  // the release after focus came back
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
}

TEST(InputMap, BindingsAreKeptInTheirFile) {
  ScratchDir dir;
  const auto file = dir.path() / kBindingsFile;
  Log log;
  {
    // The block destroys the first map before the second one reads the file, so the binding can
    // only have come from disk.
    InputMap input(file, log);
    input.bind_key(InputAction::kHorn, "Return");
  }
  InputMap again(file, log);
  EXPECT_EQ(again.bindings().of(InputAction::kHorn).key, "Return");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

}  // namespace
}  // namespace lp::test
