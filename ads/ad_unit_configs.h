// The ad manager's unit configuration records, filled in the scene: one
// `_bannerAd` per banner slot, one record per full-screen unit and one for
// the app-open unit. Each sits as a data component on its own object under
// the ad object, so that the scene fills it by field name and the
// manager's unit lists (_BannerAdUnit, _InterstitialAdUnit, ...) name the
// objects in order.
//
// The ad unit id in use is ANDROID with the white space around it removed;
// IOS is carried and never read. The production ids are these settings.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"
#include "platform/sdk/ads/ad_types.h"

namespace lplate {

// A banner slot's size as the scene gives it (an int, 0 to 6).
enum class BannerAdSize : int {
  Banner = 0,                  // 320 x 50
  MediumRectangle = 1,         // 300 x 250
  IABBanner = 2,               // 468 x 60
  Leaderboard = 3,             // 728 x 90
  adaptiveSize = 4,            // anchored adaptive, full screen width
  adaptiveCustomSize_500 = 5,  // anchored adaptive, 500 wide
  collapsible = 6,             // 320 x 50, requested as collapsible
};

class _bannerAd : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "_bannerAd";
  static void describe(lp::ClassBuilder<_bannerAd>& c);

  std::string ANDROID;
  std::string IOS;
  lp::AdPosition _AdPosition = lp::AdPosition::kBottom;
  BannerAdSize adSize = BannerAdSize::Banner;
  lp::AdSize _adsize;  // the SDK size _AdSize computed last

  // The SDK size for adSize, kept in _adsize; for a value outside 0 to 6,
  // _adsize as it stands.
  lp::AdSize _AdSize();
};

// The full-screen and app-open units: the ids only.
class _InterstitialAd : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "_InterstitialAd";
  static void describe(lp::ClassBuilder<_InterstitialAd>& c);
  std::string ANDROID;
  std::string IOS;
};

class _RewardedAd : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "_RewardedAd";
  static void describe(lp::ClassBuilder<_RewardedAd>& c);
  std::string ANDROID;
  std::string IOS;
};

class _RewardedInterstitalAd : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "_RewardedInterstitalAd";
  static void describe(lp::ClassBuilder<_RewardedInterstitalAd>& c);
  std::string ANDROID;
  std::string IOS;
};

class _appOpen : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "_appOpen";
  static void describe(lp::ClassBuilder<_appOpen>& c);
  std::string ANDROID;
  std::string IOS;
};

// ANDROID without the white space around it.
std::string trimmed_id(const std::string& id);

}  // namespace lplate

namespace lp {

// A banner size in a scene: its number, 0 to 6 (other numbers are kept
// as they are and leave the cached SDK size in force).
template <>
struct FieldCodec<lplate::BannerAdSize> {
  static void read(lplate::BannerAdSize& f, const FieldSource& s) {
    f = static_cast<lplate::BannerAdSize>(s.as_int());
  }
  static Value get(lplate::BannerAdSize f) { return static_cast<int>(f); }
  static void set(lplate::BannerAdSize& f, const Value& v) {
    if (auto p = v.as<int>())
      f = static_cast<lplate::BannerAdSize>(*p);
    else
      wrong_kind("an int", v);
  }
};

// A banner position in a scene: "Top", "Bottom", "TopLeft", "TopRight",
// "BottomLeft", "BottomRight" or "Center".
template <>
struct FieldCodec<AdPosition> {
  static void read(AdPosition& f, const FieldSource& s) {
    auto p = parse_ad_position(s.as_string());
    if (!p)
      s.fail("a banner position (Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center)");
    f = *p;
  }
  static Value get(AdPosition f) { return std::string(ad_position_name(f)); }
  static void set(AdPosition& f, const Value& v) {
    auto s = v.as<std::string>();
    auto p = s ? parse_ad_position(*s) : std::nullopt;
    if (!p) wrong_kind("a banner position", v);
    f = *p;
  }
};

}  // namespace lp
