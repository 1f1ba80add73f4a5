/*
 * Registers the unit records' scene fields and supplies two conversions: adSize to an SDK size,
 * and a raw id to one without outer white space.
 */
#include "ads/ad_unit_configs.h"

namespace lplate {

namespace {

// Needs only members named ANDROID and IOS, so the records need no common base for them.
template <class T>
void describe_ids(lp::ClassBuilder<T>& c) {
  c.field("ANDROID", &T::ANDROID);
  c.field("IOS", &T::IOS);
}

}  // namespace

void _bannerAd::describe(lp::ClassBuilder<_bannerAd>& c) {
  describe_ids(c);
  c.field("_AdPosition", &_bannerAd::_AdPosition);
  c.field("adSize", &_bannerAd::adSize);
}

lp::AdSize _bannerAd::_AdSize() {
  switch (adSize) {
    // Both give 320 x 50; LoadAndShow_BannerAd makes the difference, adding extras to the request
    // for collapsible.
    case BannerAdSize::Banner:
    case BannerAdSize::collapsible:
      _adsize = lp::AdSize::banner();
      break;
    case BannerAdSize::MediumRectangle:
      _adsize = lp::AdSize::medium_rectangle();
      break;
    case BannerAdSize::IABBanner:
      _adsize = lp::AdSize::iab_banner();
      break;
    case BannerAdSize::Leaderboard:
      _adsize = lp::AdSize::leaderboard();
      break;
    case BannerAdSize::adaptiveSize:
      _adsize = lp::AdSize::anchored_adaptive(lp::AdSize::kFullWidth);
      break;
    case BannerAdSize::adaptiveCustomSize_500:
      _adsize = lp::AdSize::anchored_adaptive(500);
      break;
  }
  return _adsize;
}

void _InterstitialAd::describe(lp::ClassBuilder<_InterstitialAd>& c) {
  describe_ids(c);
}

void _RewardedAd::describe(lp::ClassBuilder<_RewardedAd>& c) {
  describe_ids(c);
}

void _RewardedInterstitalAd::describe(lp::ClassBuilder<_RewardedInterstitalAd>& c) {
  describe_ids(c);
}

void _appOpen::describe(lp::ClassBuilder<_appOpen>& c) {
  describe_ids(c);
}

std::string trimmed_id(const std::string& id) {
  constexpr const char* kSpace = " \t\r\n\f\v";
  const auto first = id.find_first_not_of(kSpace);
  // A blank or empty id ends here; going on with npos would make substr throw.
  if (first == std::string::npos) return {};
  const auto last = id.find_last_not_of(kSpace);
  // For " ab " first is 1 and last is 2, so the length is 2.
  return id.substr(first, last - first + 1);
}

}  // namespace lplate
