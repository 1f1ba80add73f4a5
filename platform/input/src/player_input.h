// PlayerInput: the keyboard and game controllers at the wheel, composed.
//
// InputMap turns keys and buttons into InputActions and passes them here
// with the controller's analog axes; PlayerInput composes them and hands the
// result to the Driving service, only for the inputs that changed, so
// automation and the autopilot keep the held values they set while the
// player touches nothing. A controller's right trigger adds throttle, its
// left trigger holds the brake at the trigger's travel, its left stick
// steers.
//
// Hold-free driving (Driving::hold_free()): a key's or button's press of a
// pedal goes to Driving::press_pedal, and its release does nothing; the
// triggers, as analog inputs, keep their hold.
#pragma once

#include <array>

#include "platform/input/input_action.h"
#include "platform/input/input_map.h"

namespace lp {

class Driving;

class PlayerInput {
 public:
  // A key or button went down or up (no auto-repeats). A key and a button
  // may hold the same action: it lets go when the last one does.
  void action(InputAction action, bool down, Driving& driving);
  // A controller axis moved to `value` (as pad_axis_value gives it).
  void axis(PadAxis axis, float value, Driving& driving);
  // Focus went away: nothing stays held.
  void release_all(Driving& driving);

  float throttle() const;
  float steer() const;

 private:
  bool held(InputAction a) const { return held_[static_cast<int>(a)] > 0; }

  std::array<int, kInputActionCount> held_{};
  float pad_throttle_ = 0.0f;
  float pad_brake_ = 0.0f;
  float pad_steer_ = 0.0f;
};

}  // namespace lp
