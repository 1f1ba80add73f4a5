/*
 * Runs the SDK's dependency check and, if the answer is kAvailable, goes on to set up the event
 * logger. The creation step claims Instance and starts the check; the answer arrives later on the
 * main thread, where the status is stored before it decides between set-up and an error line.
 */
#include "analytics/fire_base_initializer.h"

#include "analytics/firebase_analytics_handler.h"
#include "core/class_ref.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics/first_analytics.h"

namespace lplate {

std::shared_ptr<FireBaseInitializer> FireBaseInitializer::Instance;

void FireBaseInitializer::describe(lp::ClassBuilder<FireBaseInitializer>& c) {
  c.instance(&FireBaseInitializer::Instance);
  c.field("_dependencyStatus", &FireBaseInitializer::_dependencyStatus);
  c.field("_firebaseInitialized", &FireBaseInitializer::_firebaseInitialized);
  c.op("OnFireBase", &FireBaseInitializer::OnFireBase);
  c.op("InitializeFirebase", &FireBaseInitializer::InitializeFirebase);
}

void FireBaseInitializer::awake() {
  // An Instance that is no longer alive counts as none, so a new component can take over.
  if (Instance && Instance->alive()) return;
  Instance = shared_self(*this);
  if (!owner().parent()) owner().mark_persistent();
  OnFireBase();
}

void FireBaseInitializer::OnFireBase() {
  // The pending check must not keep this component in existence. alive() is asked as well, since
  // Instance may still hold one that has been removed.
  std::weak_ptr<FireBaseInitializer> weak = shared_self(*this);
  world()
      .service<lp::FirstAnalytics>()
      .check_and_fix_dependencies_async()
      .continue_with_on_main_thread([weak](const lp::DependencyTask& task) {
        auto self = weak.lock();
        if (!self || !self->alive()) return;
        self->_dependencyStatus = task.result();
        if (self->_dependencyStatus == lp::DependencyStatus::kAvailable) {
          self->world().guarded(*self, "InitializeFirebase", [&] { self->InitializeFirebase(); });
        } else {
          self->log().error("Could not resolve all analytics dependencies: " +
                            lp::dependency_status_name(self->_dependencyStatus));
        }
      });
}

void FireBaseInitializer::InitializeFirebase() {
  // The logger prints this flag in its log line; whether events are sent depends on its own
  // isInitialized.
  _firebaseInitialized = true;
  class_ref(FirebaseAnalyticsHandler::Instance, "FirebaseAnalyticsHandler.Instance")
      .InitializeFirebase_Analytics();
}

}  // namespace lplate
