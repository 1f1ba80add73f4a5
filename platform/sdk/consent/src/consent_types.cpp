/*
 * Turns statuses and form answers into words and back, using each enumerator's number as an index
 * into a name table. UserConsent saves the status word in its file, so renaming one leaves files
 * written earlier unrecognised.
 */
#include "platform/sdk/consent/consent_types.h"

#include <array>

namespace lp {

namespace {

// The order must follow the numeric values of ConsentStatus: "required" at index 1 parses to the
// status whose value is 1.
constexpr std::array<std::string_view, 4> kStatusNames = {"unknown", "required", "notrequired",
                                                          "obtained"};
constexpr std::array<std::string_view, 5> kAnswerNames = {"accept", "dismiss", "error", "ask",
                                                          "withdraw"};

}  // namespace

std::string_view consent_status_name(ConsentStatus status) {
  return kStatusNames[static_cast<std::size_t>(status)];
}

// The match is exact, so a trailing newline or a capital gives nullopt.
std::optional<ConsentStatus> parse_consent_status(std::string_view word) {
  for (std::size_t i = 0; i < kStatusNames.size(); ++i) {
    if (kStatusNames[i] == word) return static_cast<ConsentStatus>(i);
  }
  return std::nullopt;
}

std::string_view form_answer_name(FormAnswer answer) {
  return kAnswerNames[static_cast<std::size_t>(answer)];
}

std::optional<FormAnswer> parse_form_answer(std::string_view word) {
  for (std::size_t i = 0; i < kAnswerNames.size(); ++i) {
    if (kAnswerNames[i] == word) return static_cast<FormAnswer>(i);
  }
  return std::nullopt;
}

}  // namespace lp
