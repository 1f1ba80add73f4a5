// The simulated consent SDK's vocabulary: the consent status, the request
// parameters of an information update, form errors and the player's
// answers to a form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

// Words: "unknown", "required", "notrequired", "obtained".
enum class ConsentStatus { kUnknown, kRequired, kNotRequired, kObtained };
std::string_view consent_status_name(ConsentStatus status);
std::optional<ConsentStatus> parse_consent_status(std::string_view word);

// Where the SDK pretends the player is, for testing: disabled uses the
// player's real region.
enum class DebugGeography { kDisabled, kEea, kNotEea };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::kDisabled;
  std::vector<std::string> test_device_ids;
};

struct ConsentRequestParameters {
  bool tag_for_under_age_of_consent = false;
  std::optional<ConsentDebugSettings> debug_settings;
};

struct FormError {
  static constexpr int kInternalError = 0;
  static constexpr int kNetworkError = 1;
  static constexpr int kNotUpToDate = 2;
  static constexpr int kNotRequired = 3;
  static constexpr int kFormShowing = 4;

  int code = kInternalError;
  std::string message;
};

// What the player does with a form. Words: "accept", "dismiss", "error"
// (the form fails), "ask" (the player answers by hand, in a window),
// "withdraw" (the player says no: consent given before is taken back, and the
// status is required again).
enum class FormAnswer { kAccept, kDismiss, kError, kAsk, kWithdraw };
std::string_view form_answer_name(FormAnswer answer);
std::optional<FormAnswer> parse_form_answer(std::string_view word);

// The forms the SDK puts on screen.
enum class ConsentForm { kConsent, kPrivacyOptions };

}  // namespace lp
