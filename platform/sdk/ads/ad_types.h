// The simulated mobile-ads SDK's vocabulary: ad formats, banner sizes and
// positions, requests, errors, ad values, rewards, the request
// configuration, app states and the initialisation status.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lp {

// The formats the SDK serves. Words: "banner", "interstitial", "rewarded",
// "rewardedinterstitial", "appopen".
enum class AdKind { kBanner, kInterstitial, kRewarded, kRewardedInterstitial, kAppOpen };
inline constexpr int kAdKindCount = 5;

std::string_view ad_kind_name(AdKind kind);
std::optional<AdKind> parse_ad_kind(std::string_view word);
bool is_rewarded(AdKind kind);

// A banner's size in density-independent pixels. An anchored adaptive size
// has no fixed height: the SDK picks one for the width it is drawn at, and a
// width of kFullWidth means the whole width of the screen.
struct AdSize {
  static constexpr int kFullWidth = -1;

  int width = 320;
  int height = 50;
  bool adaptive = false;

  static AdSize banner() { return {320, 50, false}; }
  static AdSize medium_rectangle() { return {300, 250, false}; }
  static AdSize iab_banner() { return {468, 60, false}; }
  static AdSize leaderboard() { return {728, 90, false}; }
  // Anchored adaptive for the current orientation, `width` dp wide
  // (kFullWidth: the screen's width).
  static AdSize anchored_adaptive(int width) { return {width, 0, true}; }

  // The size drawn on a screen `screen_width` by `screen_height` dp: an
  // adaptive banner takes its width (or the screen's) and a height of about
  // a sixth of it, between 50 and 90 dp and, on a screen of known height, no
  // taller than 15% of it (50 dp at least), as anchored adaptive banners come.
  static constexpr int kAnyHeight = 0;
  AdSize resolved(int screen_width, int screen_height = kAnyHeight) const;
  bool operator==(const AdSize&) const = default;
};

// "320x50", "adaptive 500", "adaptive full width".
std::string ad_size_text(const AdSize& size);

// Where a banner sits on the screen. Words: "Top", "Bottom", "TopLeft",
// "TopRight", "BottomLeft", "BottomRight", "Center".
enum class AdPosition { kTop, kBottom, kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCenter };

std::string_view ad_position_name(AdPosition position);
std::optional<AdPosition> parse_ad_position(std::string_view word);

// One ad request. Extras are string pairs the network reads ("collapsible"
// = "bottom" asks for a collapsible banner).
struct AdRequest {
  std::map<std::string, std::string> extras;
  void add_extra(std::string key, std::string value) { extras[std::move(key)] = std::move(value); }
};

// An error the SDK reports for a load or a show.
struct AdError {
  // Load errors.
  static constexpr int kInternalError = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetworkError = 2;
  static constexpr int kNoFill = 3;
  // Show errors.
  static constexpr int kAdReused = 10;
  static constexpr int kAdNotReady = 11;
  static constexpr int kAppNotInForeground = 12;
  static constexpr int kAnotherAdShowing = 13;
  static constexpr int kShowFailed = 14;

  int code = kInternalError;
  std::string message;
  std::string domain = "lplate.ads";

  // The full description: "Code: 3, Message: No fill., Domain: lplate.ads".
  std::string description() const;
};

// What an ad earned, as the SDK reports it on a paid event.
struct AdValue {
  enum class Precision { kUnknown, kEstimated, kPublisherProvided, kPrecise };
  std::string currency_code = "USD";
  std::int64_t value_micros = 0;  // millionths of the currency unit
  Precision precision = Precision::kEstimated;
};

// The reward a rewarded format grants when the player has watched enough.
struct Reward {
  std::string type = "coins";
  double amount = 1.0;
};

// Tags the app sets once for every request; unspecified until set.
enum class RequestTag { kUnspecified, kFalse, kTrue };

struct RequestConfiguration {
  RequestTag child_directed_treatment = RequestTag::kUnspecified;
  RequestTag under_age_of_consent = RequestTag::kUnspecified;
};

// "child=false underage=false"; "unspecified" for a tag not set.
std::string request_configuration_text(const RequestConfiguration& configuration);

// Whether the app is in front of the player. Words: "Foreground", "Background".
enum class AppState { kForeground, kBackground };
std::string_view app_state_name(AppState state);

// What a successful initialisation reports: each mediation adapter and
// whether it is ready.
struct InitializationStatus {
  std::map<std::string, bool> adapters;
};

}  // namespace lp
