// The traffic lights ("Signal" volumes, each with its SignalApproach): the
// repeater lights (TrafficLights) show while the car is inside. Leaving, the
// car is judged on the lamp its head showed as it crossed the stop line:
// green or amber, the card says so with the coin burst, 0.5 s later the
// level coin counter rises by 50 and 2 s after that the card goes; red, it
// is a serious fault saying how long it had been red, the card off 2.5 s
// later. A car that turned back before the line crossed nothing and is not
// judged. The volume stays armed.
#pragma once

#include <string>
#include <string_view>

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
inline constexpr RuleKind kRedLight{"red-light",
                                    "Signal",
                                    "sign_lights",
                                    Severity::kSerious,
                                    "Lights ahead: wait for green",
                                    "Lights ahead: cross the stop line only on green or amber"};
}  // namespace rule

namespace fault_text {
// "Ran a red light: crossed on red, 2.4 s after it turned red"; in its first
// tenth of a second, "..., just as it turned red".
std::string red_light(double red_for_s);
}  // namespace fault_text

class RedLightRule : public CourseCheck {
 public:
  static constexpr std::string_view kFollowed = "Traffic Rules Followed 50 Coin +";

  RedLightRule() : CourseCheck(rule::kRedLight) {}
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
  RuleSteps stay(DrivingPlayerController& car, lp::ObjectRef volume) override;
  RuleSteps leave(DrivingPlayerController& car, lp::ObjectRef volume) override;
};

}  // namespace lplate
