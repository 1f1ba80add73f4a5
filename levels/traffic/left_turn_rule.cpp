/*
 * Judges the indicator once, as the car enters the volume, and then plays the outcome as timed
 * steps. Both branches give their verdict before the first wait, so switching the indicator
 * afterwards changes nothing. The waits pace only the display and the coins.
 */
#include "levels/traffic/left_turn_rule.h"

#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/indicator.h"

namespace lplate {

namespace {
constexpr double kMessageTime = 2.5;   // s the message shows
constexpr double kBurstToCoins = 0.5;  // s from the coin burst to the counter
}  // namespace

namespace fault_text {

// Any value other than right or all, off included, leaves the first sentence as it stands.
std::string left_turn(int indicator) {
  std::string text = "No left indicator at the turn";
  if (indicator == static_cast<int>(lp::Indicator::kRight)) text += ": the right one was on";
  if (indicator == static_cast<int>(lp::Indicator::kAll)) text += ": the hazard lights were on";
  return text;
}

}  // namespace fault_text

RuleSteps LeftTurnRule::enter(DrivingPlayerController& car, lp::ObjectRef) {
  const lp::Indicator indicator = car.world().service<lp::Driving>().indicator();
  if (indicator == lp::Indicator::kLeft) {
    car.rule_notice(&rule::kLeftTurn);
    car.world().service<lp::Device>().vibrate();
    car.message(kFollowed);
    car.record(rule::kLeftTurn, true, kFollowed, DrivingPlayerController::kRuleReward);
    // The check is recorded by now, but the coins are not added until both waits are over; steps
    // dropped in between would leave the record without the reward.
    co_yield RuleSteps::game_time(kMessageTime);
    car.game().Instructiontxt.object()->set_active(false);
    car.coin_burst();
    co_yield RuleSteps::game_time(kBurstToCoins);
    car.add_reward();
  } else {
    car.tell_fault(rule::kLeftTurn, fault_text::left_turn(static_cast<int>(indicator)));
    co_yield RuleSteps::game_time(kMessageTime);
    car.game().stamentWaning->set_active(false);
  }
}

}  // namespace lplate
