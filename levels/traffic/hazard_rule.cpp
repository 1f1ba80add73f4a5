/*
 * Turns a fatal contact into a held car, a recorded fault and, after a wait, the fail panel.
 */
#include "levels/traffic/hazard_rule.h"

#include <string>

#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/hazard.h"
#include "platform/engine/object.h"
#include "platform/media/animator.h"

namespace lplate {

namespace {
constexpr double kFailPanel = 3.0;  // s of the course clock from the contact to the fail panel
}  // namespace

RuleSteps HazardRule::enter(DrivingPlayerController& car, lp::ObjectRef volume) {
  GamePlayController& game = car.game();
  game.hold_car();
  const std::string reason = Hazard::reason_of(*volume);
  // This test must come before lose(), which ends play: afterwards in_play() is false and the
  // fault would go unrecorded.
  if (game.in_play()) {
    car.record_hit();
    const RuleKind* kind = rule_by_id(Hazard::rule_of(*volume));
    RuleCheck& c = car.record(kind ? *kind : rule::kHit, false, reason);
    // Overrides the class of the named rule, so a "zebra" contact here counts as dangerous
    // whatever class that rule carries.
    c.severity = Severity::kDangerous;
  }
  game.lose(reason);
  auto* animator = volume->get_component<lp::Animator>();
  if (!animator) lp::raise_fault(volume->path() + " has no Animator");
  animator->Play("Death");
  co_yield RuleSteps::course_time(kFailPanel);
  car.game().fail_because(reason);
}

}  // namespace lplate
