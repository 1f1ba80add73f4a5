/*
 * Turns the ads SDK's value types into text and back, and works out the real size of an adaptive
 * banner. The name tables are indexed by enumerator value and the parse functions search the same
 * tables, so a name and its parse agree. Parsing is case-sensitive and answers nothing for an
 * unknown word.
 */
#include "platform/sdk/ads/ad_types.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lp {

namespace {

// The order must follow the values of AdKind, because both directions convert by index; a changed
// order would rename formats without any compile error.
constexpr std::array<std::string_view, kAdKindCount> kKindNames = {
    "banner", "interstitial", "rewarded", "rewardedinterstitial", "appopen"};

constexpr std::array<std::string_view, 7> kPositionNames = {
    "Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};

std::string_view tag_word(RequestTag tag) {
  switch (tag) {
    case RequestTag::kFalse:
      return "false";
    case RequestTag::kTrue:
      return "true";
    case RequestTag::kUnspecified:
      break;
  }
  return "unspecified";
}

}  // namespace

std::string_view ad_kind_name(AdKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<AdKind> parse_ad_kind(std::string_view word) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    if (kKindNames[i] == word) return static_cast<AdKind>(i);
  }
  return std::nullopt;
}

bool is_rewarded(AdKind kind) {
  return kind == AdKind::kRewarded || kind == AdKind::kRewardedInterstitial;
}

// An adaptive banner's height is its width over 6.4, held between 50 and 90, or less than 90 on a
// low screen: 800 wide on an 800 by 400 screen gives 125, and the limit of 0.15 times 400 brings
// it to 60.
AdSize AdSize::resolved(int screen_width, int screen_height) const {
  if (!adaptive) return *this;
  constexpr int kLowest = 50, kTallest = 90;
  const int w = width == kFullWidth ? screen_width : std::min(width, screen_width);
  int tallest = kTallest;
  if (screen_height != kAnyHeight) {
    // Clamped to at least kLowest, since the std::clamp below is undefined when its upper bound is
    // under its lower one.
    tallest = std::clamp(static_cast<int>(std::lround(screen_height * 0.15)), kLowest, kTallest);
  }
  const int h = std::clamp(static_cast<int>(std::lround(w / 6.4)), kLowest, tallest);
  return {w, h, true};
}

std::string ad_size_text(const AdSize& size) {
  if (size.adaptive) {
    return size.width == AdSize::kFullWidth ? "adaptive full width"
                                            : "adaptive " + std::to_string(size.width);
  }
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string_view ad_position_name(AdPosition position) {
  return kPositionNames[static_cast<std::size_t>(position)];
}

std::optional<AdPosition> parse_ad_position(std::string_view word) {
  for (std::size_t i = 0; i < kPositionNames.size(); ++i) {
    if (kPositionNames[i] == word) return static_cast<AdPosition>(i);
  }
  return std::nullopt;
}

std::string AdError::description() const {
  return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

std::string request_configuration_text(const RequestConfiguration& configuration) {
  return "child=" + std::string(tag_word(configuration.child_directed_treatment)) +
         " underage=" + std::string(tag_word(configuration.under_age_of_consent));
}

std::string_view app_state_name(AppState state) {
  return state == AppState::kForeground ? "Foreground" : "Background";
}

}  // namespace lp
