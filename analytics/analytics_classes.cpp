/*
 * Enters the analytics start-up's component classes in the engine's registry.
 */
#include "analytics/analytics_classes.h"

#include "analytics/att_permission_request.h"
#include "analytics/fire_base_initializer.h"
#include "analytics/firebase_analytics_handler.h"
#include "analytics/firebase_initialize.h"
#include "analytics/game_analytics_initializer.h"
#include "analytics/mintegral_roas.h"
#include "platform/engine/registry.h"

namespace lplate {

// A new analytics component needs its own line here and its header above; AttPermissionRequest is
// listed although its creation step is empty.
void register_analytics(lp::Registry& registry) {
  registry.add<FireBaseInitializer>();
  registry.add<FirebaseAnalyticsHandler>();
  registry.add<FirebaseInitialize>();
  registry.add<GameAnalyticsInitializer>();
  registry.add<AttPermissionRequest>();
  registry.add<MintegralRoas>();
}

}  // namespace lplate
