// FirebaseAnalyticsHandler: the event logger. The one live instance sits in
// Instance; a second one created while it lives removes itself. Events are
// dropped, not kept, until InitializeFirebase_Analytics has configured the
// first analytics SDK (FireBaseInitializer calls it once the SDK is
// available).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace lplate {

class FirebaseAnalyticsHandler : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "FirebaseAnalyticsHandler";
  static void describe(lp::ClassBuilder<FirebaseAnalyticsHandler>& c);

  static std::shared_ptr<FirebaseAnalyticsHandler> Instance;

  bool isInitialized = false;

  void awake() override;

  void InitializeFirebase_Analytics();
  // One event with one string parameter, all three passed as they are.
  void LogFirebaseEvent(const std::string& eventName, const std::string& parameterName,
                        const std::string& parameterValue);
  // Also writes the initializer's state ("True", "False", or nothing when no
  // initializer was ever registered), a blank and the name to the log.
  void LogFirebaseEvent(const std::string& eventName);
};

}  // namespace lplate
