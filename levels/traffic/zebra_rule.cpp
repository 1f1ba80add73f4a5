/*
 * Sets the walkers going on contact, then follows each crossing ahead until the car reaches its
 * middle line. enter() queues the volume, and each_step() measures the car against the queued
 * ones, recording a stop made for a walker or reporting a fault when the line is reached with one
 * still on.
 */
#include "levels/traffic/zebra_rule.h"

#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/zebra_crossing.h"
#include "platform/engine/object.h"
#include "platform/media/animator.h"

namespace lplate {

namespace {

constexpr double kShown = 2.5;  // s the card shows

lp::Animator& animator_on(lp::Object& o) {
  auto* a = o.get_component<lp::Animator>();
  if (!a) lp::raise_fault(o.path() + " has no Animator");
  return *a;
}

}  // namespace

namespace fault_text {

std::string zebra() {
  return "Drove over the zebra crossing with people on it: stop until they are over";
}

}  // namespace fault_text

RuleSteps ZebraRule::enter(DrivingPlayerController&, lp::ObjectRef volume) {
  volume->set_tag(std::string(lp::kUntagged));
  animator_on(*volume->child(0)).Play("Walk");
  animator_on(*volume->child(1)).Play("Walk");
  if (const auto* zebra = volume->get_component<ZebraCrossing>(); zebra && zebra->crossing) {
    ahead_.push_back({volume, false});
  }
  // There is nothing to pause for, but this makes the function a coroutine; its body runs at the
  // first next().
  co_return;
}

void ZebraRule::each_step(DrivingPlayerController& car) {
  const auto& game = GamePlayController::Instance;
  if (ahead_.empty() || !game || !game->alive() || !game->in_play()) return;
  const glm::vec3 at = car.owner().position();
  for (auto it = ahead_.begin(); it != ahead_.end();) {
    const ZebraCrossing* zebra = it->volume ? it->volume->get_component<ZebraCrossing>() : nullptr;
    // An entry whose volume or marker is gone can no longer be judged, so it is dropped.
    if (!zebra || !zebra->crossing) {
      it = ahead_.erase(it);
      continue;
    }
    const float past = zebra->past(at);
    const bool walker_on = zebra->walker_on();
    if (past >= 0.0f) {
      if (walker_on) {
        car.tell_fault(rule::kZebra, fault_text::zebra());
        car.hide_notice_in(kShown);
      }
      it = ahead_.erase(it);
      continue;
    }
    // Before the line `past` is negative: with reach 24, a car at -20 counts and one at -30 does
    // not. The entry stays queued after a stop, so driving on too early is still a fault.
    if (walker_on && !it->stopped && past >= -zebra->reach &&
        car.speed_kmh() < DrivingPlayerController::kStoppedKmh) {
      it->stopped = true;
      car.rule_notice(&rule::kZebra);
      car.message(kFollowed);
      car.record(rule::kZebra, true, kFollowed);
      car.hide_notice_in(kShown);
    }
    ++it;
  }
}

}  // namespace lplate
