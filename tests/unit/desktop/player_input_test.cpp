/*
 * Feeds key, pad-button and pad-axis input through PlayerInput and reads the outcome back from
 * Driving. A keycode first becomes a DriveAction, and PlayerInput merges the presses and axis
 * travel for that action into the throttle, steering, brake or handbrake that Driving holds.
 * Driving takes them only while the on-screen controls are active, so the fixture builds a world
 * with those controls shown. Each test that needs a car makes its own fixture, so no held key
 * carries over.
 */
#include "platform/desktop/src/player_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controls.h"

namespace lp::test {
namespace {

// A base class rather than a member, because bases are built before members: the registry already
// holds the vehicle classes when DrivingFixture hands it to its World.
struct VehicleClasses {
  VehicleClasses() { register_vehicle(registry); }
  Registry registry;
};

// A world whose on-screen driving controls are shown, so that input reaches the car.
struct DrivingFixture : VehicleClasses {
  // Runs after every member below is built. The object is switched off while the component goes
  // on, so that the final set_active(true) activates it with VehicleControls already in place.
  DrivingFixture() {
    controls->set_active(false);
    controls->add_component<VehicleControls>();
    controls->set_active(true);
  }
  Log log;
  // Declaration order matters from here: the world needs the log and registry, and driving and
  // controls need the world. Destruction runs the other way round.
  World world{registry, log};
  Driving& driving = install_driving(world);
  ObjectRef controls = world.create_object("Controls");
  PlayerInput input;
  // Only the action reaches PlayerInput, not the keycode, so two keys for one action look the same
  // to it.
  void key(int keycode, bool down) { input.action(drive_action_for_key(keycode), down, driving); }
};

TEST(PlayerInput, KeysMapToDrivingActions) {
  struct Case {
    int keycode;
    DriveAction action;
  };
  for (const Case& c :
       {Case{SDLK_UP, DriveAction::kForward}, Case{SDLK_w, DriveAction::kForward},
        Case{SDLK_DOWN, DriveAction::kReverse}, Case{SDLK_s, DriveAction::kReverse},
        Case{SDLK_LEFT, DriveAction::kLeft}, Case{SDLK_a, DriveAction::kLeft},
        Case{SDLK_RIGHT, DriveAction::kRight}, Case{SDLK_d, DriveAction::kRight},
        Case{SDLK_SPACE, DriveAction::kBrake}, Case{SDLK_LSHIFT, DriveAction::kHandbrake},
        Case{SDLK_q, DriveAction::kIndicatorLeft}, Case{SDLK_e, DriveAction::kIndicatorRight},
        Case{SDLK_h, DriveAction::kHazard}, Case{SDLK_c, DriveAction::kView},
        Case{SDLK_ESCAPE, DriveAction::kPause}, Case{SDLK_F11, DriveAction::kNone},
        Case{SDLK_x, DriveAction::kNone}}) {
    EXPECT_EQ(drive_action_for_key(c.keycode), c.action) << SDL_GetKeyName(c.keycode);
  }
}

// Up and W both give kForward, so presses have to be counted and not kept as a flag: W down makes
// 1, Up down 2, W up 1, and the throttle stays full. With a flag, releasing W would drop it to 0.
TEST(PlayerInput, ThrottleAndSteerFollowTheHeldKeys) {
  DrivingFixture f;
  f.key(SDLK_w, true);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f);
  f.key(SDLK_UP, true);  // a second key for the same pedal
  f.key(SDLK_w, false);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f) << "Up still holds it";
  // Opposite actions are summed: forward 1 and reverse 1 give 0, and once Up is released only the
  // reverse is left, giving -1.
  f.key(SDLK_DOWN, true);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f) << "forward and reverse cancel out";
  f.key(SDLK_UP, false);
  EXPECT_EQ(f.driving.held_throttle(), -1.0f);
  f.key(SDLK_DOWN, false);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);

  f.key(SDLK_a, true);
  EXPECT_EQ(f.driving.held_steer(), -1.0f);
  f.key(SDLK_RIGHT, true);
  EXPECT_EQ(f.driving.held_steer(), 0.0f);
  f.key(SDLK_a, false);
  EXPECT_EQ(f.driving.held_steer(), 1.0f);

  f.key(SDLK_LSHIFT, true);
  EXPECT_EQ(f.driving.held_handbrake(), 1.0f);
  f.key(SDLK_LSHIFT, false);
  EXPECT_EQ(f.driving.held_handbrake(), 0.0f);
}

// Covers both directions of the gate. A press made while the controls are inactive must not take
// effect when they return, and a press held as they go inactive must be dropped.
TEST(PlayerInput, KeysHeldWhileTheControlsAreAwayAreNotReplayed) {
  DrivingFixture f;
  f.controls->set_active(false);
  f.key(SDLK_UP, true);
  f.key(SDLK_q, true);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
  f.controls->set_active(true);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f) << "the key went down behind the gate";
  // A fresh release and press is needed before the key counts again.
  f.key(SDLK_UP, false);
  f.key(SDLK_UP, true);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f);
  f.controls->set_active(false);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f) << "let go with the controls";
}

TEST(PlayerInput, AReleaseWithoutItsPressChangesNothing) {
  DrivingFixture f;
  f.driving.set_throttle(0.4f);  // as the automation holds it
  // This release has no matching press, so the count for reverse must stay at 0. If it fell to -1,
  // the next press would only bring it back to 0 and the throttle would read 0 instead of -1.
  f.key(SDLK_s, false);          // pressed before the window had focus
  f.key(SDLK_s, true);
  EXPECT_EQ(f.driving.held_throttle(), -1.0f);
  f.key(SDLK_s, false);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
}

// Indicator and brake events must not rewrite throttle or steering with the zero that PlayerInput
// itself holds for them. The values are compared exactly, since they should be left alone and not
// recomputed.
TEST(PlayerInput, UntouchedInputsKeepWhatOthersHeld) {
  DrivingFixture f;
  f.driving.set_throttle(0.4f);
  f.driving.set_steer(-0.3f);
  f.key(SDLK_q, true);
  f.key(SDLK_q, false);
  f.key(SDLK_SPACE, true);
  f.key(SDLK_SPACE, false);
  EXPECT_EQ(f.driving.held_throttle(), 0.4f);
  EXPECT_EQ(f.driving.held_steer(), -0.3f);
}

TEST(PlayerInput, TheViewKeySwitchesTheCameraOnEachPress) {
  DrivingFixture f;
  f.key(SDLK_c, true);
  EXPECT_TRUE(f.driving.top_view());
  f.key(SDLK_c, false);
  EXPECT_TRUE(f.driving.top_view()) << "the release does not switch back";
  f.key(SDLK_c, true);
  EXPECT_FALSE(f.driving.top_view());
}

TEST(PlayerInput, PadAxesWithADeadZone) {
  struct Case {
    PadAxis axis;
    int raw;
    float value;
  };
  // 3000 of 32767 is about 9% of travel and falls in the dead zone. Raw -32768 is one step further
  // than +32767, so plain division would give slightly less than -1; the result has to be held at
  // -1. A negative throttle reading gives 0, not reverse.
  for (const Case& c : {Case{PadAxis::kSteer, 0, 0.0f}, Case{PadAxis::kSteer, 3000, 0.0f},
                        Case{PadAxis::kSteer, -3000, 0.0f}, Case{PadAxis::kSteer, 32767, 1.0f},
                        Case{PadAxis::kSteer, -32768, -1.0f}, Case{PadAxis::kThrottle, 32767, 1.0f},
                        Case{PadAxis::kThrottle, -32768, 0.0f}, Case{PadAxis::kBrake, 0, 0.0f}}) {
    EXPECT_FLOAT_EQ(pad_axis_value(c.axis, c.raw), c.value) << c.raw;
  }
  // 16384 is half the raw range, yet the result stays below 0.5, because travel is measured from
  // the edge of the dead zone and not from the centre.
  const float half = pad_axis_value(PadAxis::kSteer, 16384);
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.5f);
}

// Pad and key shares add up and are then limited: 0.5 from the trigger plus 1 from W would be 1.5,
// and 1 is expected.
TEST(PlayerInput, PadAndKeysAddUpWithinFullTravel) {
  DrivingFixture f;
  f.input.axis(PadAxis::kThrottle, 0.5f, f.driving);
  EXPECT_EQ(f.driving.held_throttle(), 0.5f);
  f.key(SDLK_w, true);
  EXPECT_EQ(f.driving.held_throttle(), 1.0f);
  f.input.axis(PadAxis::kSteer, -0.25f, f.driving);
  EXPECT_EQ(f.driving.held_steer(), -0.25f);
  f.input.axis(PadAxis::kBrake, 0.75f, f.driving);
  EXPECT_EQ(f.driving.brake_input(), 0.75f) << "the trigger holds the brake at its travel";

  // Clears the pad axes as well as the held keys, so the later release of W arrives without a
  // press and must not push the throttle below 0.
  f.input.release_all(f.driving);
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
  EXPECT_EQ(f.driving.held_steer(), 0.0f);
  EXPECT_EQ(f.driving.brake_input(), 0.0f);
  f.key(SDLK_w, false);  // the release after focus came back
  EXPECT_EQ(f.driving.held_throttle(), 0.0f);
}

TEST(PlayerInput, PadButtons) {
  EXPECT_EQ(drive_action_for_pad_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
            DriveAction::kIndicatorLeft);
  EXPECT_EQ(drive_action_for_pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
            DriveAction::kIndicatorRight);
  EXPECT_EQ(drive_action_for_pad_button(SDL_CONTROLLER_BUTTON_A), DriveAction::kHandbrake);
  EXPECT_EQ(drive_action_for_pad_button(SDL_CONTROLLER_BUTTON_START), DriveAction::kPause);
  EXPECT_EQ(drive_action_for_pad_button(SDL_CONTROLLER_BUTTON_GUIDE), DriveAction::kNone);
}

}  // namespace
}  // namespace lp::test
