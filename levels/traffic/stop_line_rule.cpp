#include "levels/traffic/stop_line_rule.h"

#include <algorithm>

#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/rule_numbers.h"
#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"

namespace lplate {

namespace {

constexpr double kBurstToCoins = 0.5;  // s from the coin burst to the counter
constexpr double kHold = 1.5;          // s the card stays after the reward, or on leaving

bool stopped(const DrivingPlayerController& car) {
  const lp::Driving& driving = car.world().service<lp::Driving>();
  const bool held = driving.brake_input() == 1.0f || driving.handbrake_input() == 1.0f;
  return held && car.speed_kmh() < DrivingPlayerController::kStoppedKmh;
}

}  // namespace

namespace fault_text {

std::string stop_line(double slowest_kmh, double limit_kmh) {
  using rule_numbers::whole;
  if (slowest_kmh < limit_kmh) {
    return "No full stop at the stop line: the brake was not held; stop means below " +
           whole(limit_kmh) + " km/h, braking fully";
  }
  return "Rolled over the stop line at " + rule_numbers::over(slowest_kmh) +
         " km/h: stop means below " + whole(limit_kmh) + " km/h";
}

}  // namespace fault_text

RuleSteps StopLineRule::stay(DrivingPlayerController& car, lp::ObjectRef volume) {
  auto [it, fresh] = slowest_.try_emplace(volume.id(), car.speed_kmh());
  if (!fresh) it->second = std::min(it->second, car.speed_kmh());
  if (!stopped(car)) co_return;
  volume->set_active(false);
  slowest_.erase(volume.id());
  car.rule_notice(&rule::kStopLine);
  car.message(kFollowed);
  car.record(rule::kStopLine, true, kFollowed, DrivingPlayerController::kRuleReward);
  car.coin_burst();
  co_yield RuleSteps::game_time(kBurstToCoins);
  car.add_reward();
  co_yield RuleSteps::game_time(kHold);
  car.game().stamentWaning->set_active(false);
}

RuleSteps StopLineRule::leave(DrivingPlayerController& car, lp::ObjectRef volume) {
  volume->set_active(false);
  // The slowest the car went while on the line; put down and taken away
  // between two steps, it is as fast as it is now.
  const auto seen = slowest_.find(volume.id());
  const float slowest = seen != slowest_.end() ? seen->second : car.speed_kmh();
  if (seen != slowest_.end()) slowest_.erase(seen);
  constexpr float limit = DrivingPlayerController::kStoppedKmh;
  car.tell_fault(rule::kStopLine, fault_text::stop_line(slowest, limit),
                 DrivingPlayerController::Measure{slowest, limit, "km/h"});
  co_yield RuleSteps::game_time(kHold);
  car.game().stamentWaning->set_active(false);
}

}  // namespace lplate
