// FireBaseInitializer: the persistent start-up of the first analytics SDK.
// Its creation step runs the SDK's dependency check; when the SDK answers
// that it is available (on the main thread), it enables the event logger,
// FirebaseAnalyticsHandler.Instance. The first one created is the one; later
// ones stay inert.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/sdk/analytics/dependency_status.h"

namespace lplate {

class FireBaseInitializer : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "FireBaseInitializer";
  static void describe(lp::ClassBuilder<FireBaseInitializer>& c);

  static std::shared_ptr<FireBaseInitializer> Instance;

  // The last answer of the check; before any, the SDK's "unavailable for
  // another reason" (7).
  lp::DependencyStatus _dependencyStatus = lp::DependencyStatus::kOther;
  bool _firebaseInitialized = false;

  void awake() override;

  void OnFireBase();
  void InitializeFirebase();
};

}  // namespace lplate
