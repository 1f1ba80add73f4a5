// How the consent SDK's forms look on screen (the consent form, the privacy
// options form): the colours the desktop draws them in, over a shade on the
// game, and their texts. The contrast survey reads them from here too.
#pragma once

#include <string_view>

#include "platform/sdk/consent/consent_types.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

inline constexpr Color kFormShade{0.0f, 0.0f, 0.0f, 150.0f / 255.0f};  // over the game
inline constexpr Color kFormPanel{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kFormInk{32.0f / 255.0f, 33.0f / 255.0f, 36.0f / 255.0f, 1.0f};
inline constexpr Color kFormMuted{95.0f / 255.0f, 99.0f / 255.0f, 104.0f / 255.0f, 1.0f};
inline constexpr Color kFormAcceptFill{26.0f / 255.0f, 115.0f / 255.0f, 232.0f / 255.0f, 1.0f};
inline constexpr Color kFormAcceptInk{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kFormDismissFill{232.0f / 255.0f, 234.0f / 255.0f, 237.0f / 255.0f, 1.0f};

inline std::string_view form_title(ConsentForm form) {
  return form == ConsentForm::kConsent ? "lplate asks for your consent to use your personal data"
                                       : "Privacy options";
}
inline std::string_view form_body(ConsentForm form) {
  return form == ConsentForm::kConsent
             ? "Ads in this game are chosen with data about your device and your use of the game. "
               "You can change your choice at any time in the settings."
             : "Choose whether ads in this game may use your personal data.";
}
inline constexpr std::string_view kFormAccept = "Consent";
inline constexpr std::string_view kFormDismiss = "Do not consent";

}  // namespace lp
