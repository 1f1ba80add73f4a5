#include "levels/traffic/red_light_rule.h"

#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/rule_numbers.h"
#include "levels/traffic/signal_approach.h"
#include "platform/engine/object.h"

namespace lplate {

namespace {

constexpr double kBurstToCoins = 0.5;  // s from the coin burst to the counter
constexpr double kHold = 2.0;          // s the card stays after the reward
constexpr double kJustTurned = 0.1;    // s of red that read "just as it turned red"

SignalApproach& approach_of(lp::Object& volume) {
  auto* approach = volume.get_component<SignalApproach>();
  if (!approach) lp::raise_fault(volume.path() + " has no SignalApproach");
  return *approach;
}

}  // namespace

namespace fault_text {

std::string red_light(double red_for_s) {
  // Within its first tenth the red reads as a moment, not as "0.0 s".
  if (red_for_s < kJustTurned) return "Ran a red light: crossed on red, just as it turned red";
  return "Ran a red light: crossed on red, " + rule_numbers::tenths(red_for_s) +
         " s after it turned red";
}

}  // namespace fault_text

RuleSteps RedLightRule::enter(DrivingPlayerController&, lp::ObjectRef volume) {
  // The car came in: it has not crossed the line yet.
  if (auto* approach = volume->get_component<SignalApproach>()) approach->arrive();
  co_return;
}

RuleSteps RedLightRule::stay(DrivingPlayerController& car, lp::ObjectRef volume) {
  if (auto* approach = volume->get_component<SignalApproach>())
    approach->watch(car.owner().position());
  car.game().TrafficLights->set_active(true);
  co_return;
}

RuleSteps RedLightRule::leave(DrivingPlayerController& car, lp::ObjectRef volume) {
  car.game().TrafficLights->set_active(false);
  SignalApproach& approach = approach_of(*volume);
  const std::optional<SignalApproach::Crossing> crossing = approach.watch(car.owner().position());
  approach.arrive();
  if (!crossing) co_return;
  if (crossing->lamp == TrafficLightCycle::Lamp::kRed) {
    car.tell_fault(rule::kRedLight, fault_text::red_light(crossing->lamp_on_for),
                   DrivingPlayerController::Measure{crossing->lamp_on_for, 0.0, "s"});
    co_yield RuleSteps::game_time(DrivingPlayerController::kFaultShown);
    car.game().stamentWaning->set_active(false);
    co_return;
  }
  car.rule_notice(&rule::kRedLight);
  car.message(kFollowed);
  car.record(rule::kRedLight, true, kFollowed, DrivingPlayerController::kRuleReward);
  car.coin_burst();
  co_yield RuleSteps::game_time(kBurstToCoins);
  car.add_reward();
  co_yield RuleSteps::game_time(kHold);
  car.game().stamentWaning->set_active(false);
}

}  // namespace lplate
