/*
 * Brings up the second analytics SDK by one of two routes that end in the same initialize() call.
 * On iOS start() only passes this component as the listener, and the SDK waits for one of the
 * tracking callbacks.
 */
#include "analytics/game_analytics_initializer.h"

#include <memory>

#include "core/class_ref.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics/second_analytics.h"

namespace lplate {

void GameAnalyticsInitializer::start() {
  auto& sdk = world().service<lp::SecondAnalytics>();
  if (world().service<lp::Device>().platform() == lp::DevicePlatform::kIos) {
    std::shared_ptr<lp::TrackingListener> listener = shared_self(*this);
    sdk.request_tracking_authorization(listener);
  } else {
    sdk.initialize();
  }
}

// Each answer has its own callback, and each must call initialize_sdk(): on iOS nothing else here
// starts the SDK.
void GameAnalyticsInitializer::tracking_not_determined() {
  initialize_sdk();
}
void GameAnalyticsInitializer::tracking_restricted() {
  initialize_sdk();
}
void GameAnalyticsInitializer::tracking_denied() {
  initialize_sdk();
}
void GameAnalyticsInitializer::tracking_authorized() {
  initialize_sdk();
}

void GameAnalyticsInitializer::initialize_sdk() {
  world().service<lp::SecondAnalytics>().initialize();
}

}  // namespace lplate
