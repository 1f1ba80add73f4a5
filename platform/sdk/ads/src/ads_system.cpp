/*
 * Both kinds of step forward to MobileAds::step, so reward timers also run out while covered.
 */
#include "platform/sdk/ads/src/ads_system.h"

#include "platform/sdk/ads/mobile_ads.h"

namespace lp {

void AdsSystem::frame_step(World&) {
  ads_->step();
}

void AdsSystem::covered_step(World&) {
  ads_->step();
}

}  // namespace lp
