/*
 * Tracks one shared component through start-up and gates event logging on the outcome. awake()
 * claims the static instance, start() launches the dependency check, and its answer reaches
 * on_checked(), which settles the atomic flag that LogFirebaseEvent() tests.
 */
#include "analytics/firebase_initialize.h"

#include "analytics/atomic_bool_codec.h"
#include "core/class_ref.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics/first_analytics.h"

namespace lplate {

std::shared_ptr<FirebaseInitialize> FirebaseInitialize::instance;

void FirebaseInitialize::describe(lp::ClassBuilder<FirebaseInitialize>& c) {
  c.instance(&FirebaseInitialize::instance);
  c.field("firebaseInitialized", &FirebaseInitialize::firebaseInitialized);
  c.op("AnalyticsLogin", &FirebaseInitialize::AnalyticsLogin);
  c.op("LogFirebaseEvent", &FirebaseInitialize::LogFirebaseEvent);
}

void FirebaseInitialize::awake() {
  // The first living component keeps the slot; a later one takes it only when the holder is
  // missing or no longer alive.
  if (!instance || !instance->alive()) instance = shared_self(*this);
}

void FirebaseInitialize::start() {
  // Held weakly so that a pending check doesn't prolong the component's life; the answer is
  // dropped if it has gone by then.
  std::weak_ptr<FirebaseInitialize> weak = shared_self(*this);
  world().service<lp::FirstAnalytics>().check_and_fix_dependencies_async().continue_with(
      [weak](const lp::DependencyTask& task) {
        // On the SDK's worker thread, where neither the component nor the
        // engine's log may be touched: the answer goes on to the main thread.
        task.continue_with_on_main_thread([weak](const lp::DependencyTask& answered) {
          auto self = weak.lock();
          if (self && self->alive()) self->on_checked(answered.result());
        });
      });
}

void FirebaseInitialize::on_checked(lp::DependencyStatus status) {
  if (status == lp::DependencyStatus::kAvailable) {
    auto& sdk = world().service<lp::FirstAnalytics>();
    app = sdk.default_app();
    // The flag goes up before the login event, so the application object is already kept when
    // other callers start logging.
    firebaseInitialized.store(true);
    AnalyticsLogin();
  } else {
    log().error("Could not resolve all analytics dependencies: " +
                lp::dependency_status_name(status));
    firebaseInitialized.store(false);
  }
}

void FirebaseInitialize::AnalyticsLogin() {
  world().service<lp::FirstAnalytics>().log_event(lp::FirstAnalytics::kEventLogin);
}

void FirebaseInitialize::LogFirebaseEvent(const std::string& eventName) {
  // Events arriving before the check succeeds are dropped, not queued for later.
  if (firebaseInitialized.load()) world().service<lp::FirstAnalytics>().log_event(eventName);
}

}  // namespace lplate
