/*
 * Gathers consent in a chain of SDK callbacks: update the consent information, then, if ads may
 * not be requested yet, load and show the form. Each path through the chain ends in one onComplete
 * call, carrying the error's message or nothing. The privacy options form is a separate entry that
 * reports errors only.
 */
#include "ads/google_mobile_ads_consent_controller.h"

#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/sdk/consent/user_consent.h"

namespace lplate {

// Shared by all controllers and empty until something assigns it, so it is tested before the call.
std::function<void()> GoogleMobileAdsConsentController::Showform;

void GoogleMobileAdsConsentController::describe(
    lp::ClassBuilder<GoogleMobileAdsConsentController>& c) {
  // The cast picks the overload without arguments; the name alone would fit two methods.
  c.op("ShowPrivacyOptionsForm", static_cast<void (GoogleMobileAdsConsentController::*)()>(
                                     &GoogleMobileAdsConsentController::ShowPrivacyOptionsForm));
}

bool GoogleMobileAdsConsentController::CanRequestAds() const {
  // Read afresh on each call, so the answer follows the SDK; any status but these two gives false.
  const lp::ConsentStatus status = world().service<lp::UserConsent>().consent_status();
  return status == lp::ConsentStatus::kObtained || status == lp::ConsentStatus::kNotRequired;
}

void GoogleMobileAdsConsentController::GatherConsent(Completion onComplete) {
  log().info("Gathering consent.");
  lp::ConsentRequestParameters parameters;
  parameters.tag_for_under_age_of_consent = false;
  parameters.debug_settings = lp::ConsentDebugSettings{lp::DebugGeography::kDisabled, {}};
  // The callbacks below call onComplete untested, and calling an empty std::function throws, so an
  // empty one must not get past here.
  if (!onComplete) return;

  auto& consent = world().service<lp::UserConsent>();
  // The answers come later, on the main thread: they reach this controller
  // only while it lives, and the consent SDK only while the world does.
  lp::World* w = &world();
  consent.request_consent_info_update(
      parameters, [w, onComplete = std::move(onComplete)](const lp::FormError* error) {
        if (error) {
          onComplete(error->message);
          return;
        }
        w->log().info("Consent information updated.");
        auto& sdk = w->service<lp::UserConsent>();
        // Consent that already suffices ends the chain here: no form appears and Showform does not
        // run.
        if (sdk.can_request_ads()) {
          onComplete(std::nullopt);
          return;
        }
        // This callback holds its own copy of onComplete, because the form's answer can arrive
        // after the outer callback has returned.
        sdk.load_and_show_consent_form_if_required([onComplete](const lp::FormError* form_error) {
          if (form_error) {
            onComplete(form_error->message);
            return;
          }
          // The player answered the form: the ads SDK may start in this
          // run, with or without consent.
          if (Showform) Showform();
          onComplete(std::nullopt);
        });
      });
}

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
  log().info("Showing privacy options form.");
  if (!onComplete) return;
  world().service<lp::UserConsent>().show_privacy_options_form(
      [onComplete = std::move(onComplete)](const lp::FormError* error) {
        // A form that closes without an error calls nothing, so a caller must not wait for
        // onComplete.
        if (error) onComplete(error->message);
      });
}

void GoogleMobileAdsConsentController::ShowPrivacyOptionsForm() {
  ShowPrivacyOptionsForm(Completion{});
}

}  // namespace lplate
