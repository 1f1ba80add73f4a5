// The banner slots game code shows and hides (AdsController's
// ShowBannerAd_Admob and HideBannerAd_Admob): each the index of a banner
// unit under the splash scene's ad object, named after that unit's object
// (Ads/AdUnits, in the order of the manager's _BannerAdUnit list).
#pragma once

namespace lplate {

inline constexpr int kTopBanner = 0;     // TopBanner: 320x50, along the top
inline constexpr int kBottomBanner = 1;  // BottomBanner: adaptive, along the bottom
inline constexpr int kMrecBanner = 2;    // MrecBanner: 300x250

}  // namespace lplate
