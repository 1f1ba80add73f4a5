#include "ads/ads_classes.h"

#include "ads/ad_event_controller.h"
#include "ads/ads_controller.h"
#include "ads/dont_destroy_on_load.h"
#include "ads/firebase_remote_config_handler.h"
#include "ads/loading_ad_stuff.h"
#include "ads/max_mediation.h"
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
}

}  // namespace lplate
