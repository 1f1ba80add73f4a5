// GoogleMobileAdsConsentController: gathers the player's consent through
// the consent SDK (lp::UserConsent) before the ad manager starts the ads
// SDK. It sits on its own object under the ad object; the manager binds it
// as `_consentController`.
//
// Its lines "Gathering consent.", "Consent information updated." and
// "Showing privacy options form." are plain log lines, whatever the
// facade's DebugMode says.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/component.h"

namespace lplate {

class GoogleMobileAdsConsentController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "GoogleMobileAdsConsentController";
  static void describe(lp::ClassBuilder<GoogleMobileAdsConsentController>& c);

  // The completion of a consent step: the error's message, or nothing.
  using Completion = std::function<void(const std::optional<std::string>& error)>;

  // Runs when the consent form step ends without an error. Nothing in the
  // game sets it.
  static std::function<void()> Showform;

  // Updates the consent information and, where consent is still needed,
  // shows the consent form; then `onComplete` (nothing, or the error's
  // message). An empty `onComplete` stops after the first line.
  void GatherConsent(Completion onComplete);
  // The player's consent was obtained, or is not needed here.
  bool CanRequestAds() const;
  // Shows the privacy options form; `onComplete` hears only an error. An
  // empty one shows nothing.
  void ShowPrivacyOptionsForm(Completion onComplete);
  // The same for a scene button: without a completion, as above.
  void ShowPrivacyOptionsForm();
};

}  // namespace lplate
