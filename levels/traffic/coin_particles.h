// CoinParticles: the traffic-level car's coin counter and checkpoints. The
// rule checks add their rewards to CoinValue; a "Check" volume pays 50 coins
// into the stored balance, one every 0.02 s, and starts the counter again
// from 0.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/media/particle_burst.h"
#include "platform/ui/widgets.h"

namespace lplate {

class CoinParticles : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "CoinParticles";
  static void describe(lp::ClassBuilder<CoinParticles>& c);

  static std::shared_ptr<CoinParticles> Instance;

  lp::Ref<lp::Text> Coins;                  // shows CoinValue
  lp::Ref<lp::ParticleBurst> CoinParticle;  // the coin burst
  int CoinValue = 0;                        // the level coin counter

  static constexpr int kCheckpointCoins = 50;
  static constexpr double kCoinInterval = 0.02;  // s between two coins of a payout

  void start() override;
  void on_trigger_enter(lp::ObjectRef other) override;

 private:
  lp::Sequence pay_checkpoint(lp::ObjectRef volume);
};

}  // namespace lplate
