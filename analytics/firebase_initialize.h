// FirebaseInitialize: a second start-up of the first analytics SDK, on its
// own: its start step runs a dependency check whose continuation runs on the
// SDK's worker thread. That continuation only hands the answer to the main
// thread, which keeps the SDK's application object, sets the flag and logs
// the login event (or the error line). It does not enable the event logger.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/sdk/analytics/analytics_app.h"
#include "platform/sdk/analytics/dependency_status.h"

namespace lplate {

class FirebaseInitialize : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "FirebaseInitialize";
  static void describe(lp::ClassBuilder<FirebaseInitialize>& c);

  static std::shared_ptr<FirebaseInitialize> instance;

  void awake() override;
  void start() override;

  // Reaches only the SDK, so a worker thread may call it too.
  void AnalyticsLogin();
  void LogFirebaseEvent(const std::string& eventName);

 protected:
  // Set on the main thread once the check has answered. Atomic, so that
  // LogFirebaseEvent may be called from any thread.
  std::atomic<bool> firebaseInitialized{false};

 private:
  // The check's answer, on the main thread.
  void on_checked(lp::DependencyStatus status);

  std::shared_ptr<const lp::AnalyticsApp> app;
};

}  // namespace lplate
