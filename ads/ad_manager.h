// AdManager: what the ad facade (AdsController) needs of the ad manager.
//
// AdmobManager, the component that drives the mobile ads SDK, derives from
// this class and fills it in; the facade holds it as `_admobManager` and
// never sees more of it. The operations keep the manager's own names.
//
// Contract for every operation and query taking an index:
//   - a banner slot index (banners) or a unit index of the format;
//   - an index outside the format's unit list, or any index before the
//     manager has built its holders, is refused: at most one PrintStatus line
//     and no other effect; queries answer false or 0. Never a fault or crash.
#pragma once

#include <functional>
#include <string_view>

#include "ads/event.h"
#include "platform/engine/component.h"

namespace lplate {

// A parameterless callback a caller hands to a rewarded show: `_reward` runs
// when the user earns the reward, `_failed` when no rewarded ad could be
// shown. Either may be empty.
using AdCallback = std::function<void()>;

// The formats whose configured unit lists the facade reads.
enum class AdFormat {
  kBanner,                // _BannerAdUnit (slots)
  kInterstitial,          // _InterstitialAdUnit, holders _interstitialAd
  kRewarded,              // _RewardedAdUnit, holders _rewardedAd
  kRewardedInterstitial,  // _RewardedInterstitalAdUnit, holders _rewardedInterstitialAd
};

class AdManager : public lp::Component {
 public:
  // The name a scene-file error uses for a `_admobManager` binding that finds
  // no manager on the named object.
  static constexpr std::string_view kClassName = "AdmobManager";

  // --- banners
  virtual void Show_BannerAd(int index) = 0;
  virtual void Hide_BannerAd(int index) = 0;
  virtual void Destroy_BannerAd(int index) = 0;
  // Hides every showing slot, remembering it, while a full-screen ad is up.
  virtual void HideActiveBanners() = 0;
  // Brings the remembered slots back (the manager waits 0.5 s of real time).
  virtual void ShowActiveBanners() = 0;

  // --- full-screen formats
  virtual void ShowInterstitialAd(int index) = 0;
  virtual void RequestAndLoadInterstitialAd(int index) = 0;
  virtual void ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed) = 0;
  virtual void RequestAndLoadRewardedAd(int index) = 0;
  virtual void ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed) = 0;
  virtual void RequestAndLoadRewarded_InterstitalAd(int index) = 0;

  // --- what the facade reads
  // Count of the scene-configured unit list of the format (_BannerAdUnit,
  // _InterstitialAdUnit, _RewardedAdUnit, _RewardedInterstitalAdUnit).
  virtual int unit_count(AdFormat format) const = 0;
  // Count of the format's holders (_interstitialAd, _rewardedAd,
  // _rewardedInterstitialAd): 0 until the manager's start has built them
  // (and for good when its start-up stops early), then unit_count(format).
  // For kBanner, the count of slot views (_bannerViews).
  virtual int holder_count(AdFormat format) const = 0;
  // Holder `index` holds a loaded ad (the entry is not empty).
  virtual bool holder_filled(AdFormat format, int index) const = 0;
  // Holder `index` holds an ad and the ads SDK says it can be shown now.
  virtual bool holder_can_show(AdFormat format, int index) const = 0;
  // An ad of the format (kInterstitial or kRewarded) asked for now would not
  // be shown whatever its holder holds: interstitials are paced (too soon
  // after the last full-screen ad), and no ad is shown without the player's
  // consent. The facade then shows no countdown.
  virtual bool held_back(AdFormat /*format*/) const { return false; }

  // --- consent
  // Opens the consent SDK's privacy options form, where the player may take
  // their consent back.
  virtual void ShowPrivacyOptionsForm() {}

  // --- notifications, raised on the main thread
  Event<> FullScreenAd_Shown;   // a full-screen ad (app open included) went up
  Event<> FullScreenAd_Closed;  // it closed, or failed to show

  // Use the ads SDK's public test units. The facade copies its TestMode
  // here at its creation step, before the manager's start reads it. A
  // deriving class binds it with c.field<bool>("_TestMode", &AdmobManager::_TestMode).
  bool _TestMode = true;
};

}  // namespace lplate
