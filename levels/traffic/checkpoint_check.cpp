/*
 * Plays a checkpoint's feedback and notes its coins in the car's record, then resumes after a
 * pause to hide the effect. The stored balance is not touched here.
 */
#include "levels/traffic/checkpoint_check.h"

#include "levels/shared/trigger_tags.h"
#include "levels/traffic/coin_particles.h"
#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/game_play_controller.h"

namespace lplate {

namespace {
constexpr double kEffect = 2.0;  // s the checkpoint effect shows
}  // namespace

CheckpointCheck::CheckpointCheck() : CourseCheck(trigger_tag::kCheck) {}

RuleSteps CheckpointCheck::enter(DrivingPlayerController& car, lp::ObjectRef volume) {
  GamePlayController& g = car.game();
  g.CheckSound->Play();
  car.paid(CoinParticles::kCheckpointCoins);
  // Off before the pause, so the checkpoint is gone while its effect still shows.
  volume->set_active(false);
  g.CheckParticle->set_active(true);
  co_yield RuleSteps::game_time(kEffect);
  // The controller is looked up afresh, as the pause lies between this line and the first lookup.
  car.game().CheckParticle->set_active(false);
}

}  // namespace lplate
