/*
 * Turns keys, pad buttons and pad axes into calls on Driving. Free functions map device codes to a
 * DriveAction and raw axis readings to input values, while PlayerInput keeps a hold count per
 * action and the last value of each axis. Throttle and steer are worked out from keys and pad
 * together, so a change in one source keeps what the other still holds.
 */
#include "platform/desktop/src/player_input.h"

#include <SDL.h>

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

DriveAction drive_action_for_key(int keycode) {
  switch (keycode) {
    case SDLK_UP:
    case SDLK_w:
      return DriveAction::kForward;
    case SDLK_DOWN:
    case SDLK_s:
      return DriveAction::kReverse;
    case SDLK_LEFT:
    case SDLK_a:
      return DriveAction::kLeft;
    case SDLK_RIGHT:
    case SDLK_d:
      return DriveAction::kRight;
    case SDLK_SPACE:
      return DriveAction::kBrake;
    case SDLK_LSHIFT:
      return DriveAction::kHandbrake;
    case SDLK_q:
      return DriveAction::kIndicatorLeft;
    case SDLK_e:
      return DriveAction::kIndicatorRight;
    case SDLK_h:
      return DriveAction::kHazard;
    case SDLK_c:
      return DriveAction::kView;
    case SDLK_ESCAPE:
      return DriveAction::kPause;
    default:
      return DriveAction::kNone;
  }
}

DriveAction drive_action_for_pad_button(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return DriveAction::kHandbrake;
    case SDL_CONTROLLER_BUTTON_B:
      return DriveAction::kReverse;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return DriveAction::kIndicatorLeft;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return DriveAction::kIndicatorRight;
    case SDL_CONTROLLER_BUTTON_Y:
      return DriveAction::kHazard;
    case SDL_CONTROLLER_BUTTON_BACK:
      return DriveAction::kView;
    case SDL_CONTROLLER_BUTTON_START:
      return DriveAction::kPause;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return DriveAction::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return DriveAction::kRight;
    default:
      return DriveAction::kNone;
  }
}

float pad_axis_value(PadAxis axis, int raw) {
  // SDL axes reach down to -32768, which divides to slightly less than -1, hence the clamp.
  float v = std::clamp(static_cast<float>(raw) / kAxisMax, -1.0f, 1.0f);
  if (axis != PadAxis::kSteer) v = std::max(0.0f, v);
  if (std::fabs(v) < kDeadZone) return 0.0f;
  // The rest of the travel spreads over the whole range, so full travel is
  // still full input.
  const float sign = v < 0.0f ? -1.0f : 1.0f;
  // Half travel, raw 16384, gives (0.5 - 0.15) / 0.85, about 0.41. Input starts from 0 at the edge
  // of the dead zone, so there is no jump there.
  return sign * (std::fabs(v) - kDeadZone) / (1.0f - kDeadZone);
}

// Opposite keys cancel out, and the pad adds to the keys: forward with the pad at 0.4 makes 1.4,
// clamped to 1, and reverse with it makes -0.6.
float PlayerInput::throttle() const {
  const float keys =
      (held(DriveAction::kForward) ? 1.0f : 0.0f) - (held(DriveAction::kReverse) ? 1.0f : 0.0f);
  return clamp_unit(keys + pad_throttle_);
}

float PlayerInput::steer() const {
  const float keys =
      (held(DriveAction::kRight) ? 1.0f : 0.0f) - (held(DriveAction::kLeft) ? 1.0f : 0.0f);
  return clamp_unit(keys + pad_steer_);
}

void PlayerInput::action(DriveAction action, bool down, Driving& driving) {
  if (action == DriveAction::kNone || action == DriveAction::kPause) return;
  // Holds are counted because several keys can share an action: with Up and W both down, letting
  // go of one leaves 1 and the action stays on. Each press must be passed in once, since a
  // repeated one would need a release of its own. A release with no press counted, as after
  // release_all, stays at 0.
  int& count = held_[static_cast<int>(action)];
  const bool was = count > 0;
  count = down ? count + 1 : std::max(0, count - 1);
  const bool now = count > 0;
  switch (action) {
    case DriveAction::kForward:
    case DriveAction::kReverse:
      driving.set_throttle(throttle());
      break;
    case DriveAction::kLeft:
    case DriveAction::kRight:
      driving.set_steer(steer());
      break;
    case DriveAction::kBrake:
      driving.press_brake(now);
      break;
    case DriveAction::kHandbrake:
      driving.set_handbrake(now ? 1.0f : 0.0f);
      break;
    // The indicator buttons act on the press, as a tap on screen does.
    case DriveAction::kIndicatorLeft:
      if (now && !was) driving.toggle_indicator(Indicator::kLeft);
      break;
    case DriveAction::kIndicatorRight:
      if (now && !was) driving.toggle_indicator(Indicator::kRight);
      break;
    case DriveAction::kHazard:
      if (now && !was) driving.toggle_indicator(Indicator::kAll);
      break;
    case DriveAction::kView:
      if (now && !was) driving.toggle_view();
      break;
    case DriveAction::kNone:
    case DriveAction::kPause:
      break;
  }
}

void PlayerInput::axis(PadAxis axis, float value, Driving& driving) {
  switch (axis) {
    case PadAxis::kSteer:
      // An unchanged value makes no call, so repeated readings of a resting stick leave the
      // steering as it is.
      if (value == pad_steer_) return;
      pad_steer_ = value;
      driving.set_steer(steer());
      break;
    case PadAxis::kThrottle:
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
  // With nothing held, Driving is not touched at all.
  if (!any_key && !any_pad) return;
  // Both flags are read before the state is cleared, as they decide below whether the brakes need
  // letting go.
  const bool braking = held(DriveAction::kBrake) || pad_brake_ != 0.0f;
  const bool handbrake = held(DriveAction::kHandbrake);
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
