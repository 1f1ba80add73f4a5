// FirebaseInitialize: a second start-up of the first analytics SDK, on its
// own: its start step runs a dependency check whose continuation runs on the
// SDK's worker thread, keeps the SDK's application object and logs the login
// event. It does not enable the event logger.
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

  // Callable from the worker thread: it only reaches the SDK.
  void AnalyticsLogin();
  void LogFirebaseEvent(const std::string& eventName);

 protected:
  // Written by the check's continuation on the worker thread, read by
  // LogFirebaseEvent on the main thread.
  std::atomic<bool> firebaseInitialized{false};

 private:
  void on_checked(lp::DependencyStatus status);

  std::shared_ptr<const lp::AnalyticsApp> app;  // written and read on the worker only
};

}  // namespace lplate
