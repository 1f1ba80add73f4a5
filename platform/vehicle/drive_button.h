// DriveButton: an on-screen button held down to drive (a pedal, an arrow). The shell presses it
// (press(): `pressed` set, and the press counted) while a touch or the mouse holds it; a button
// that goes inactive or is disabled is let go. With hold-free driving a pedal's presses count,
// not its hold (Driving::set_hold_free), and a tap between two physics steps still counts. Its
// `action` is one of "throttle", "reverse", "brake", "handbrake", "left", "right".
//
// Scene file:
//   { "type": "DriveButton", "action": "brake" }
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace lp {

class DriveButton : public Component {
 public:
  static constexpr std::string_view kClassName = "DriveButton";
  static void describe(ClassBuilder<DriveButton>& c);

  enum class Action { kNone, kThrottle, kReverse, kBrake, kHandbrake, kLeft, kRight };

  std::string action;
  bool pressed = false;

  void press() {
    pressed = true;
    ++presses_;
  }
  // The presses since the last call (the Driving service's).
  int take_presses() {
    const int n = presses_ - taken_;
    taken_ = presses_;
    return n;
  }

  // The action named by `action`; kNone for a name it does not know.
  Action parsed() const;

  void on_enable() override;
  void on_disable() override;

 private:
  int presses_ = 0;
  int taken_ = 0;
};

}  // namespace lp
