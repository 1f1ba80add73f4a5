// The left turn ("Turn" volumes): the left indicator must be on as the car
// enters. On, the rule card says so, the device vibrates, and 3 s after the
// contact the level coin counter rises by 50 (the text goes at 2.5 s, with
// the coin burst); any other indicator state (off, right, hazard lights) is
// a minor fault saying what showed, the card off again 2.5 s later. The
// volume stays armed: every entry is judged again.
#pragma once

#include <string>
#include <string_view>

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
inline constexpr RuleKind kLeftTurn{
    "left-turn-indicator",
    "Turn",
    "sign_turn",
    Severity::kMinor,
    "Indicate left before the junction",
    "Indicate left now: the indicator must be on as you reach the turn"};
}  // namespace rule

namespace fault_text {
// "No left indicator at the turn", with what showed instead when not off.
std::string left_turn(int indicator);
}  // namespace fault_text

class LeftTurnRule : public CourseCheck {
 public:
  static constexpr std::string_view kFollowed = "Left Turn Rule Followed 50 Coins +";

  LeftTurnRule() : CourseCheck(rule::kLeftTurn) {}
  RuleSteps enter(DrivingPlayerController& car, lp::ObjectRef volume) override;
};

}  // namespace lplate
