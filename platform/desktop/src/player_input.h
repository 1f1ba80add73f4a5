// PlayerInput: the keyboard and game controllers at the wheel.
//
// The shell turns SDL's keys and controller buttons into DriveActions and
// passes them here with the controller's analog axes; PlayerInput composes
// them and hands the result to the Driving service, only for the inputs that
// changed, so automation and the autopilot keep the held values they set
// while the player touches nothing.
//
//   arrows / WASD   throttle, reverse, steer (left and right cancel out)
//   Space           the brake button's input (climbs to exactly 1.0)
//   Left Shift      handbrake
//   Q / E / H       left, right indicator, hazards (a second press switches off)
//   C               the camera: chase view or top view (a controller's Back button too)
//   Esc             pause (the shell handles it)
//
// A controller's right trigger adds throttle, its left trigger holds the
// brake at the trigger's travel, and its left stick steers.
#pragma once

#include <array>

namespace lp {

class Driving;

enum class DriveAction {
  kNone,
  kForward,
  kReverse,
  kLeft,
  kRight,
  kBrake,
  kHandbrake,
  kIndicatorLeft,
  kIndicatorRight,
  kHazard,
  kView,
  kPause,
};
inline constexpr int kDriveActionCount = 12;

// The action of an SDL keycode (SDL_Keycode values), kNone for other keys.
DriveAction drive_action_for_key(int keycode);
// The action of an SDL game-controller button (SDL_GameControllerButton).
DriveAction drive_action_for_pad_button(int button);

// The controller's analog inputs.
enum class PadAxis { kSteer, kThrottle, kBrake };

// A raw axis reading of SDL (-32768 .. 32767) as -1 .. 1 for the stick and
// 0 .. 1 for triggers; readings within the dead zone (about 15% of the
// travel, where worn sticks rest) are 0.
float pad_axis_value(PadAxis axis, int raw);

class PlayerInput {
 public:
  // A key or button went down or up (no auto-repeats). Several keys may hold
  // the same action (W and Up): it lets go when the last one does.
  void action(DriveAction action, bool down, Driving& driving);
  // A controller axis moved to `value` (as pad_axis_value gives it).
  void axis(PadAxis axis, float value, Driving& driving);
  // Focus went away: nothing stays held.
  void release_all(Driving& driving);

  float throttle() const;
  float steer() const;

 private:
  bool held(DriveAction a) const { return held_[static_cast<int>(a)] > 0; }

  std::array<int, kDriveActionCount> held_{};
  float pad_throttle_ = 0.0f;
  float pad_brake_ = 0.0f;
  float pad_steer_ = 0.0f;
};

}  // namespace lp
