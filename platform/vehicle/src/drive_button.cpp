/*
 * Ties an on-screen button to the world's Driving service while it is enabled, and turns its
 * action text into the enum that Driving::player_step switches on for buttons held down.
 */
#include "platform/vehicle/drive_button.h"

#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"

namespace lp {

void DriveButton::describe(ClassBuilder<DriveButton>& c) {
  c.field("action", &DriveButton::action);
  c.field("pressed", &DriveButton::pressed);
}

// The match is exact, so "Throttle" or an empty text gives kNone.
DriveButton::Action DriveButton::parsed() const {
  if (action == "throttle") return Action::kThrottle;
  if (action == "reverse") return Action::kReverse;
  if (action == "brake") return Action::kBrake;
  if (action == "handbrake") return Action::kHandbrake;
  if (action == "left") return Action::kLeft;
  if (action == "right") return Action::kRight;
  return Action::kNone;
}

void DriveButton::on_enable() {
  if (parsed() == Action::kNone) {
    log().error("DriveButton on '" + owner().path() + "': action \"" + action +
                "\" is none of throttle, reverse, brake, handbrake, left, right; it does nothing");
  }
  // A button with an unknown action registers too; player_step adds nothing for kNone.
  if (Driving* driving = world().find_service<Driving>()) driving->add(*this);
}

void DriveButton::on_disable() {
  pressed = false;  // a hidden button cannot be held
  if (Driving* driving = world().find_service<Driving>()) driving->remove(*this);
}

}  // namespace lp
