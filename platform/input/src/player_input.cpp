/*
 * Combines held keys and buttons with the controller's axes into commands for Driving. Each action
 * has a count of the inputs holding it and each axis its last value; throttle and steering are
 * worked out from both whenever one of their inputs changes. release_all clears counts and axes
 * and tells Driving to let go.
 */
#include "platform/input/src/player_input.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/driving.h"

namespace lp {

namespace {
constexpr float kDeadZone = 0.15f;  // of the axis' travel
constexpr float kAxisMax = 32767.0f;

float clamp_unit(float v) {
  return std::clamp(v, -1.0f, 1.0f);
}
}  // namespace

float pad_axis_value(PadAxis axis, int raw) {
  // A raw -32768 would come out just below -1, hence the clamp.
  float v = std::clamp(static_cast<float>(raw) / kAxisMax, -1.0f, 1.0f);
  if (axis != PadAxis::kSteer) v = std::max(0.0f, v);
  if (std::fabs(v) < kDeadZone) return 0.0f;
  // The rest of the travel spreads over the whole range, so full travel is
  // still full input.
  const float sign = v < 0.0f ? -1.0f : 1.0f;
  // Raw 16384 is about 0.5 and gives (0.5 - 0.15) / 0.85, about 0.41; just past the dead zone the
  // result starts near 0 instead of jumping to 0.15.
  return sign * (std::fabs(v) - kDeadZone) / (1.0f - kDeadZone);
}

float PlayerInput::throttle() const {
  const float keys =
      (held(InputAction::kThrottle) ? 1.0f : 0.0f) - (held(InputAction::kReverse) ? 1.0f : 0.0f);
  // Opposite inputs subtract: the reverse key with the trigger at 0.4 gives -0.6, while the
  // throttle key with the same trigger stops at 1.
  return clamp_unit(keys + pad_throttle_);
}

float PlayerInput::steer() const {
  const float keys = (held(InputAction::kSteerRight) ? 1.0f : 0.0f) -
                     (held(InputAction::kSteerLeft) ? 1.0f : 0.0f);
  return clamp_unit(keys + pad_steer_);
}

void PlayerInput::action(InputAction action, bool down, Driving& driving) {
  const bool hold_free = driving.hold_free();
  int& count = held_[static_cast<int>(action)];
  const bool was = count > 0;
  // A key and a button both down count 2, so releasing one leaves 1 and the action stays held. The
  // floor at 0 absorbs a release whose press release_all has already cleared.
  count = down ? count + 1 : std::max(0, count - 1);
  const bool now = count > 0;
  // Only the step from 0 to 1, so a second input on the same action does not toggle an indicator
  // back.
  const bool pressed = now && !was;
  switch (action) {
    case InputAction::kThrottle:
    case InputAction::kReverse:
      if (!hold_free) {
        driving.set_throttle(throttle());
      } else if (pressed) {
        driving.press_pedal(action == InputAction::kThrottle ? Driving::Pedal::kThrottle
                                                             : Driving::Pedal::kReverse);
      }
      break;
    case InputAction::kBrake:
      if (!hold_free) {
        driving.press_brake(now);
      } else if (pressed) {
        driving.press_pedal(Driving::Pedal::kBrake);
      }
      break;
    case InputAction::kSteerLeft:
    case InputAction::kSteerRight:
      driving.set_steer(steer());
      break;
    case InputAction::kHandbrake:
      driving.set_handbrake(now ? 1.0f : 0.0f);
      break;
    // The indicator buttons act on the press, as a tap on screen does.
    case InputAction::kIndicatorLeft:
      if (pressed) driving.toggle_indicator(Indicator::kLeft);
      break;
    case InputAction::kIndicatorRight:
      if (pressed) driving.toggle_indicator(Indicator::kRight);
      break;
    case InputAction::kHazards:
      if (pressed) driving.toggle_indicator(Indicator::kAll);
      break;
    case InputAction::kCamera:
      if (pressed) driving.toggle_view();
      break;
    default:  // not the car's: InputMap hands these on
      break;
  }
}

void PlayerInput::axis(PadAxis axis, float value, Driving& driving) {
  switch (axis) {
    case PadAxis::kSteer:
      if (value == pad_steer_) return;
      pad_steer_ = value;
      driving.set_steer(steer());
      break;
    case PadAxis::kThrottle:
      // A trigger repeating its value sends nothing, so at rest it does not overwrite a throttle
      // set elsewhere.
      if (value == pad_throttle_) return;
      pad_throttle_ = value;
      driving.set_throttle(throttle());
      break;
    case PadAxis::kBrake:
      if (value == pad_brake_) return;
      pad_brake_ = value;
      driving.hold_brake(value);
      break;
  }
}

void PlayerInput::release_all(Driving& driving) {
  const bool any_key = std::any_of(held_.begin(), held_.end(), [](int n) { return n > 0; });
  const bool any_pad = pad_throttle_ != 0.0f || pad_steer_ != 0.0f || pad_brake_ != 0.0f;
  if (!any_key && !any_pad) return;
  // Read before the counts and axes are cleared, since both tests would be false afterwards.
  const bool braking = held(InputAction::kBrake) || pad_brake_ != 0.0f;
  const bool handbrake = held(InputAction::kHandbrake);
  held_.fill(0);
  pad_throttle_ = pad_steer_ = pad_brake_ = 0.0f;
  driving.set_throttle(0.0f);
  driving.set_steer(0.0f);
  if (braking) {
    driving.press_brake(false);
    driving.hold_brake(0.0f);
  }
  if (handbrake) driving.set_handbrake(0.0f);
}

}  // namespace lp
