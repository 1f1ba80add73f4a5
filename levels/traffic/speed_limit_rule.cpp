/*
 * Times how long the car stays over the level's limit and reports at most one minor and one
 * serious fault for each spell over it. Each step looks up the current level root's limit and adds
 * the step's length to a running total; coming back to the limit clears the total and both flags.
 * The text helpers only word the figures.
 */
#include "levels/traffic/speed_limit_rule.h"

#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/level_load.h"
#include "levels/traffic/rule_numbers.h"
#include "levels/traffic/speed_limit.h"
#include "platform/engine/object.h"

namespace lplate {

namespace fault_text {

std::string speed(double kmh, double limit_kmh, std::optional<double> serious_kmh) {
  using rule_numbers::whole;
  std::string text = "Over the speed limit: " + rule_numbers::over(kmh) + " km/h in a " +
                     whole(limit_kmh) + " km/h zone";
  if (serious_kmh) text += ", above " + whole(*serious_kmh) + " km/h";
  return text;
}

}  // namespace fault_text

std::string speed_hint(double limit_kmh, double grace_s, bool with_limit) {
  using rule_numbers::whole;
  std::string text = "The town is " + whole(limit_kmh) + " km/h";
  if (with_limit) text += ": over it for more than " + whole(grace_s) + " s is a fault";
  return text;
}

void SpeedLimitRule::each_step(DrivingPlayerController& car) {
  const auto& game = GamePlayController::Instance;
  const auto& load = LevelLoad::Instance;
  // Out of play, the total and the flags keep their values rather than starting afresh.
  if (!game || !game->alive() || !game->in_play() || !load || !load->alive()) return;
  const lp::Object* root = load->current_root();
  const SpeedLimit* limit = root ? root->get_component<SpeedLimit>() : nullptr;
  if (!limit) return;
  const float kmh = car.speed_kmh();
  if (kmh <= limit->limit) {
    over_for_ = 0.0;
    over_counted_ = serious_counted_ = false;
    return;
  }
  over_for_ += lp::to_seconds(lp::kFixedStep);
  // With limit 30, serious 50 and grace 1, 38 km/h waits until the total is above 1 s, while 55
  // km/h goes through at once, even after a minor fault.
  const bool serious = kmh > limit->serious && !serious_counted_;
  if (!serious && (over_counted_ || over_for_ <= limit->grace)) return;
  // A serious fault sets this too, so slowing from 55 to 40 km/h adds no minor one.
  over_counted_ = true;
  serious_counted_ = serious_counted_ || serious;
  const std::string text = fault_text::speed(
      kmh, limit->limit, serious ? std::optional<double>(limit->serious) : std::nullopt);
  RuleCheck& c = car.tell_fault(
      rule::kSpeedLimit, text,
      DrivingPlayerController::Measure{kmh, serious ? limit->serious : limit->limit, "km/h"});
  if (serious) c.severity = Severity::kSerious;
  car.hide_notice_in(DrivingPlayerController::kFaultShown);
}

}  // namespace lplate
