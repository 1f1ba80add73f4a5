/*
 * Configures the first analytics SDK once and passes events to it afterwards. isInitialized is the
 * gate: InitializeFirebase_Analytics opens it, and both LogFirebaseEvent overloads test it before
 * they reach the SDK. Events that come earlier are lost to the SDK.
 */
#include "analytics/firebase_analytics_handler.h"

#include <chrono>

#include "analytics/fire_base_initializer.h"
#include "core/class_ref.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics/first_analytics.h"

namespace lplate {

std::shared_ptr<FirebaseAnalyticsHandler> FirebaseAnalyticsHandler::Instance;

void FirebaseAnalyticsHandler::describe(lp::ClassBuilder<FirebaseAnalyticsHandler>& c) {
  c.instance(&FirebaseAnalyticsHandler::Instance);
  c.field("isInitialized", &FirebaseAnalyticsHandler::isInitialized);
  c.op("InitializeFirebase_Analytics", &FirebaseAnalyticsHandler::InitializeFirebase_Analytics);
  // Only the overload with a single name is bound as an operation; the cast selects it.
  c.op("LogFirebaseEvent", static_cast<void (FirebaseAnalyticsHandler::*)(const std::string&)>(
                               &FirebaseAnalyticsHandler::LogFirebaseEvent));
}

void FirebaseAnalyticsHandler::awake() {
  // Returning here leaves Instance with the live holder; a dead holder is replaced.
  if (Instance && Instance->alive()) {
    remove();
    return;
  }
  Instance = shared_self(*this);
}

void FirebaseAnalyticsHandler::InitializeFirebase_Analytics() {
  auto& sdk = world().service<lp::FirstAnalytics>();
  log().info("Enabling data collection.");
  sdk.set_analytics_collection_enabled(true);
  log().info("Set user properties.");
  sdk.set_user_property(lp::FirstAnalytics::kUserPropertySignUpMethod, "Google");
  // The idle time after which the SDK counts a new visit.
  using namespace std::chrono;
  // The sum is 30 minutes, or 1800 seconds.
  sdk.set_session_timeout_duration(hours(0) + minutes(30) + seconds(0));
  // Set last, so no event passes before the settings above have been made.
  isInitialized = true;
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& eventName,
                                                const std::string& parameterName,
                                                const std::string& parameterValue) {
  // Unlike the overload below, this one drops an early event without a log line.
  if (!isInitialized) return;
  world().service<lp::FirstAnalytics>().log_event(eventName, parameterName, parameterValue);
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& eventName) {
  const auto& initializer = FireBaseInitializer::Instance;
  // Only null is tested, not alive(), so a removed initializer still shows its last flag. With
  // none, the line starts with the blank.
  const std::string state =
      initializer ? (initializer->_firebaseInitialized ? "True" : "False") : "";
  log().info(state + " " + eventName);
  // The log line above is written even when the event is dropped here.
  if (isInitialized) world().service<lp::FirstAnalytics>().log_event(eventName);
}

}  // namespace lplate
