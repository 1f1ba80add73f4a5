/*
 * Pays a checkpoint's coins into the store from a sequence that the car's trigger contact starts.
 * The volume is disarmed before the first wait, so one checkpoint starts one payout, while the
 * coins follow one at a time.
 */
#include "levels/traffic/coin_particles.h"

#include "core/class_ref.h"
#include "core/coins.h"
#include "levels/shared/trigger_shape.h"
#include "levels/shared/trigger_tags.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

std::shared_ptr<CoinParticles> CoinParticles::Instance;

void CoinParticles::describe(lp::ClassBuilder<CoinParticles>& c) {
  c.instance(&CoinParticles::Instance);
  c.field("Coins", &CoinParticles::Coins);
  c.field("CoinParticle", &CoinParticles::CoinParticle);
  c.field("CoinValue", &CoinParticles::CoinValue);
}

void CoinParticles::start() {
  Instance = shared_self(*this);
}

// A sequence starts for every trigger the car enters; pay_checkpoint itself drops those that are
// not checkpoints.
void CoinParticles::on_trigger_enter(lp::ObjectRef other) {
  start_sequence(pay_checkpoint(other), "Checkpoint");
}

// The counter's text keeps the old value until the next rule reward writes it.
lp::Sequence CoinParticles::pay_checkpoint(lp::ObjectRef volume) {
  if (!volume->compare_tag(trigger_tag::kCheck)) co_return;
  // A failed level pays nothing more.
  if (const auto& game = GamePlayController::Instance; game && game->alive() && game->lost()) {
    co_return;
  }
  CoinValue = 0;
  switch_off_trigger(*volume);
  CoinParticle->play();
  log().info("Its Working123");
  volume->set_active(false);
  lp::Store& store = world().service<lp::Store>();
  // The wait comes before each coin: the first arrives after 0.02 s and the fiftieth after a
  // nominal 50 x 0.02 = 1 s.
  for (int paid = 0; paid < kCheckpointCoins; ++paid) {
    log().info("Its Working");
    co_await lp::Wait{kCoinInterval};
    add_coins(store, 1);
  }
}

}  // namespace lplate
