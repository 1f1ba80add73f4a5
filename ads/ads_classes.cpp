/*
 * Adds the ad layer's component classes to the registry the caller passes in, one add call per
 * class, and keeps no state itself. ads_classes.h declares none of these classes, so a new
 * component needs both its own include here and its own add line in register_ads.
 */
#include "ads/ads_classes.h"

#include "ads/ad_event_controller.h"
#include "ads/ad_unit_configs.h"
#include "ads/admob_manager.h"
#include "ads/ads_controller.h"
#include "ads/dont_destroy_on_load.h"
#include "ads/firebase_remote_config_handler.h"
#include "ads/google_mobile_ads_consent_controller.h"
#include "ads/loading_ad_stuff.h"
#include "ads/max_mediation.h"
#include "ads/reward_ready_check.h"
#include "ads/testingads.h"
#include "platform/engine/registry.h"

namespace lplate {

void register_ads(lp::Registry& registry) {
  registry.add<AdsController>();
  registry.add<_loadingAdStuff>();
  registry.add<MaxMediation>();
  registry.add<FirebaseRemoteConfigHandler>();
  registry.add<AdEventController>();
  registry.add<Testingads>();
  registry.add<DontDestroyOnLoad>();
  registry.add<AdmobManager>();
  registry.add<_bannerAd>();
  registry.add<_InterstitialAd>();
  registry.add<_RewardedAd>();
  registry.add<_RewardedInterstitalAd>();
  registry.add<_appOpen>();
  registry.add<GoogleMobileAdsConsentController>();
  registry.add<RewardReadyCheck>();
}

}  // namespace lplate
