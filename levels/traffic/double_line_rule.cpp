/*
 * Records a fault on entry to a double line and shows its card for a fixed time. Card and message
 * text are hidden separately, the one by time, the other by leaving the volume.
 */
#include "levels/traffic/double_line_rule.h"

#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"

namespace lplate {

namespace {
constexpr double kMessageTime = 2.5;  // s the card shows
}  // namespace

namespace fault_text {

std::string double_line() {
  return "Crossed the double line: stay on your side of it";
}

}  // namespace fault_text

RuleSteps DoubleLineRule::enter(DrivingPlayerController& car, lp::ObjectRef) {
  car.tell_fault(rule::kDoubleLine, fault_text::double_line());
  co_yield RuleSteps::game_time(kMessageTime);
  car.game().stamentWaning->set_active(false);
}

// Leaving after 1 s hides the text at once, while the card stays for the remaining 1.5 s.
RuleSteps DoubleLineRule::leave(DrivingPlayerController& car, lp::ObjectRef) {
  car.game().Instructiontxt.object()->set_active(false);
  co_return;
}

}  // namespace lplate
