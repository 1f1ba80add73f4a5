// RewardReadyCheck: keeps a rewarded-ad button unclickable until the ad
// manager holds a rewarded ad for unit 0. It sits on the button's object.
//
// The check runs at start and then every RecheckTime seconds of real time
// until the ad is there; then the button becomes interactable and the
// check ends.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {
class Button;
}

namespace lplate {

class RewardReadyCheck : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "RewardReadyCheck";
  static void describe(lp::ClassBuilder<RewardReadyCheck>& c);

  lp::Ref<lp::Button> RewardedBtn;  // the button of this object, taken at creation
  float RecheckTime = 2.0f;         // seconds of real time between checks

  void awake() override;
  void start() override;

  lp::Sequence CheckIfRewardReady();
};

}  // namespace lplate
