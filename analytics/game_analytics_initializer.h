// GameAnalyticsInitializer: starts the second analytics SDK. On iOS the
// player is first asked for tracking authorisation and the SDK starts once
// they have answered, whatever the answer; elsewhere it starts at once.
#pragma once

#include "platform/engine/component.h"
#include "platform/sdk/analytics/tracking_listener.h"

namespace lplate {

class GameAnalyticsInitializer : public lp::Component, public lp::TrackingListener {
 public:
  static constexpr std::string_view kClassName = "GameAnalyticsInitializer";
  static void describe(lp::ClassBuilder<GameAnalyticsInitializer>&) {}

  void start() override;

  void tracking_not_determined() override;
  void tracking_restricted() override;
  void tracking_denied() override;
  void tracking_authorized() override;

 private:
  void initialize_sdk();
};

}  // namespace lplate
