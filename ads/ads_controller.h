// AdsController: the ad facade, the one entry point through which the game
// asks for ads. It lives on the persistent ad object of the splash scene.
//
// Game code calls three operations, always through AdsController::Instance:
// ShowBannerAd_Admob(slot), HideBannerAd_Admob(slot) and
// ShowInterstitialAd_Admob(). The rest of the public family is for scene
// buttons. The facade owns no ads: it checks the ads-removed flag, picks the
// ad manager's operation (_admobManager, see ad_manager.h), runs the optional
// loading countdown before a full-screen ad, and hides the banners behind
// BlackBackgroundImage while a full-screen ad is up.
//
// While no manager is bound every request that needs one does nothing. A
// full-screen request for a unit outside its list, or before the manager has
// built its holders, is refused with one PrintStatus line and no other
// effect. Diagnostic lines go through PrintStatus and appear only with
// DebugMode on.
#pragma once

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/event.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lplate {

class MaxMediation;
class _loadingAdStuff;

class AdsController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "AdsController";
  static void describe(lp::ClassBuilder<AdsController>& c);

  // The live facade: the first one created in the run.
  static std::shared_ptr<AdsController> Instance;

  bool TestMode = true;    // copied into the manager's _TestMode at creation
  bool DebugMode = false;  // PrintStatus writes its lines only when true
  lp::Ref<AdManager> _admobManager;
  lp::Ref<MaxMediation> _maxMediation;  // the absent second backend; never called
  lp::Ref<_loadingAdStuff> _LoadingAdStuff;
  // Set from the store's "AdsRemoved" at creation: banner and interstitial
  // requests of the _Admob routes are ignored; rewarded ones are not.
  bool _adsRemoved = false;
  lp::ObjectRef BlackBackgroundImage;  // full-screen backdrop while a full-screen ad is up

  void awake() override;
  void start() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // --- what game code calls
  void ShowBannerAd_Admob(int index);
  void HideBannerAd_Admob(int index);
  void ShowInterstitialAd_Admob();

  // --- the rest of the family, for scene bindings
  void DestroyBanner_Admob(int index);
  void HideAllBanners_Admob();
  void HideAllBanners_ALL();
  void ShowInterstitialAd_Loading_Admob();
  void ShowRewardedAd_Admob(AdCallback _reward, AdCallback _failed = {});
  void ShowRewardedAd_Loading_Admob(AdCallback _reward, AdCallback _failed = {});
  void ShowRewardedInterstitialAd_Admob(AdCallback _reward, AdCallback _failed = {});

  // Interstitial unit 0 whatever _adsRemoved says.
  void ShowInterstitialAd_All();
  void ShowRewardedAd_All(AdCallback reward, AdCallback failed);
  void ShowRewardedInterstitialAd_All(AdCallback reward, AdCallback failed);
  void ShowInterstitialAd_Loading_All();
  void ShowRewardedAd_Loading_All(AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Loading_All(int index, AdCallback _reward, AdCallback _failed);

  // The second mediation backend is not in the build: each of these only
  // says so.
  void ShowBannerAd_Max(int index);
  void HideBannerAd_Max(int index);
  void HideAllBanners_Max();
  void DestroyBanner_Max(int index);
  void ShowInterstitialAd_Max();
  void ShowInterstitialAd_Loading_Max();
  void ShowRewardedAd_Max(AdCallback _reward, AdCallback _failed = {});
  void ShowRewardedAd_Loading_Max(AdCallback _reward, AdCallback _failed);
  void ShowRewardedAd_Loading_Max(int index, AdCallback _reward, AdCallback _failed);
  void ShowRewardedInterstitialAd_Max(AdCallback _reward, AdCallback _failed = {});
  void ShowRewardedInterstitialAd_Max(int index, AdCallback _reward, AdCallback _failed);
  void ShowDebugger_Max();

  // Test hooks for scene buttons.
  void Test_ShowReward_Admob();
  void Test_ShowRewardLoading_Admob();
  void Test_ShowRewardInter_Admob();
  void Test_ShowReward_All();
  void Test_ShowRewardedInsterstitialAd_All();
  void Test_ShowRewardedAd_Loading_All();
  void Test_ShowReward_Max();
  void Test_ShowRewardedAd_Loading_Max();
  void Test_ShowRewardedInsterstitialAd_Max();
  void Test_Reward();
  void Test_Reward_All();
  void Test_Reward_Max();

  void scenechange();  // loads the menu

  // The consent SDK's privacy options form, from the settings: ads removed
  // or not, the player may take their consent back there.
  void ShowPrivacyOptionsForm();

  // Writes `_string` as an ordinary log line when DebugMode is on, else
  // nothing. `errorLog` changes nothing: every caller passes false.
  void PrintStatus(const std::string& _string, bool errorLog);

 private:
  // The loading countdowns, for unit `index`.
  void ShowInterstitial_Loading_Admob(int index);
  void ShowRewarded_Loading_Admob(int index, AdCallback _reward, AdCallback _failed);
  // Shows the countdown panel, counts down in real time, then asks for the
  // ad of `format` (kInterstitial or kRewarded).
  lp::Sequence LoadingCountdown(AdFormat format, int index, AdCallback _reward, AdCallback _failed);
  bool AwaitedAdLoaded(AdFormat format, int index) const;

  // The requests behind the routes, for unit `index`.
  void InterstitialRequest(int index);
  void RewardedRequest(int index, const AdCallback& _reward, const AdCallback& _failed);
  void RewardedInterstitialRequest(int index, const AdCallback& _reward, const AdCallback& _failed);

  // The bound manager, or nullptr when none is bound (or it was removed).
  AdManager* manager() const { return _admobManager.get(); }
  // False, after one PrintStatus line, when `index` names no holder of
  // `format` yet (outside the unit list, or the holders are not built).
  bool HolderIndexValid(const AdManager& m, AdFormat format, int index);
  void MaxMissing();

  void OnFullScreenAdShown();
  void OnFullScreenAdClosed();
  void Unsubscribe();

  // The manager whose notifications this facade listens to, and its tokens.
  lp::Ref<AdManager> subscribed_to_;
  Event<>::Token shown_token_ = 0;
  Event<>::Token closed_token_ = 0;
};

// The live facade (AdsController::Instance), as game code asks it for ads;
// raises lp::Fault "no AdsController.Instance" while there is none.
AdsController& ads();

}  // namespace lplate
