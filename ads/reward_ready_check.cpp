#include "ads/reward_ready_check.h"

#include "ads/ads_controller.h"
#include "platform/engine/object.h"
#include "platform/ui/widgets.h"

namespace lplate {

namespace {

// Rewarded holder 0 of the manager behind the facade holds an ad. No
// facade or manager yet counts as no ad.
bool reward_ready() {
  const auto& facade = AdsController::Instance;
  if (!facade || !facade->alive()) return false;
  const AdManager* manager = facade->_admobManager.get();
  return manager && manager->holder_filled(AdFormat::kRewarded, 0);
}

}  // namespace

void RewardReadyCheck::describe(lp::ClassBuilder<RewardReadyCheck>& c) {
  c.field("RewardedBtn", &RewardReadyCheck::RewardedBtn);
  c.field("RecheckTime", &RewardReadyCheck::RecheckTime);
}

void RewardReadyCheck::awake() {
  RewardedBtn = owner().get_shared<lp::Button>();
}

void RewardReadyCheck::start() {
  RewardedBtn->interactable = false;
  start_sequence(CheckIfRewardReady(), "CheckIfRewardReady");
}

lp::Sequence RewardReadyCheck::CheckIfRewardReady() {
  while (!reward_ready()) co_await lp::WaitRealtime{static_cast<double>(RecheckTime)};
  RewardedBtn->interactable = true;
}

}  // namespace lplate
