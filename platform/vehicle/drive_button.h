// DriveButton: an on-screen button held down to drive (a pedal, an arrow). The shell sets
// `pressed` while a touch or the mouse holds it; a button that goes inactive or is disabled is
// let go. Its `action` is one of "throttle", "reverse", "brake", "handbrake", "left", "right".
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

  // The action named by `action`; kNone for a name it does not know.
  Action parsed() const;

  void on_enable() override;
  void on_disable() override;
};

}  // namespace lp
