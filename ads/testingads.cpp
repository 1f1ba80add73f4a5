#include "ads/testingads.h"

#include "ads/ads_controller.h"
#include "core/class_ref.h"
#include "platform/engine/log.h"

namespace lplate {

void Testingads::describe(lp::ClassBuilder<Testingads>& c) {
  c.op("ShowBanner", &Testingads::ShowBanner);
  c.op("HideBanner", &Testingads::HideBanner);
  c.op("DestroyBanner", &Testingads::DestroyBanner);
  c.op("ShowInterStitial", &Testingads::ShowInterStitial);
  c.op("ShowRewarded", &Testingads::ShowRewarded);
  c.op("REWARD", &Testingads::REWARD);
}

void Testingads::ShowBanner(int index) {
  ads().ShowBannerAd_Admob(index);
}

void Testingads::HideBanner(int index) {
  ads().HideBannerAd_Admob(index);
}

void Testingads::DestroyBanner(int index) {
  ads().DestroyBanner_Admob(index);
}

// The second backend's route, as the hook has always been wired: it only
// says that the backend is missing.
void Testingads::ShowInterStitial() {
  ads().ShowInterstitialAd_Max();
}

void Testingads::ShowRewarded() {
  lp::Ref<Testingads> self = shared_self(*this);
  ads().ShowRewardedAd_Admob([self] {
    if (Testingads* t = self.get()) t->REWARD();
  });
}

void Testingads::REWARD() {
  log().info("REWARDED");
}

}  // namespace lplate
