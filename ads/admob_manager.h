// AdmobManager: the ad manager. It drives the mobile ads SDK (lp::MobileAds)
// for banners in several slots, interstitial, rewarded, rewarded
// interstitial and app-open ads, behind the facade's AdManager interface.
// It lives on the persistent ad object beside the facade, which copies its
// TestMode into _TestMode before the manager's start.
//
// Start-up (admob_manager.cpp): ids and holders from the scene's unit lists
// (the SDK's public test units in test mode), the low-memory gate, consent
// through _consentController, the SDK start with its request configuration
// (only once the consent SDK lets ads be requested; nothing is loaded
// before), then the warm-up that loads every full-screen unit in 2-second
// steps of game time, the app-state listener and the first app-open load.
// The formats live in admob_banners.cpp, admob_full_screen.cpp and
// admob_app_open.cpp.
//
// Every SDK answer and ad event arrives on the main thread; each runs as an
// operation of the manager, so a fault in one (an unset scene object) ends
// that callback with one error line and nothing else. Diagnostic lines go
// through PrintStatus and appear only with the facade's DebugMode on.
//
// A request for a unit or slot outside its list, or before the lists
// exist, is refused with a PrintStatus line and has no other effect.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_unit_configs.h"
#include "ads/local_date_time.h"
#include "platform/engine/ref.h"
#include "platform/engine/value.h"
#include "platform/sdk/ads/ad_types.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/analytics/second_analytics.h"

namespace lp {
class BannerView;
class FullScreenAd;
}  // namespace lp

namespace lplate {

class FirebaseRemoteConfigHandler;
class GoogleMobileAdsConsentController;

class AdmobManager : public AdManager {
 public:
  static constexpr std::string_view kClassName = "AdmobManager";
  static void describe(lp::ClassBuilder<AdmobManager>& c);

  AdmobManager();
  ~AdmobManager() override;

  // --- configuration and start-up state, in the design's order
  lp::Ref<FirebaseRemoteConfigHandler> _fireBaseRemoteConfigHandler;  // paces full-screen ads
  lp::Ref<GoogleMobileAdsConsentController> _consentController;       // must be set
  // FullScreenAd_Shown, FullScreenAd_Closed: AdManager
  bool _UseMediation = true;      // nothing reads it
  bool _UseRemoteConfig = false;  // with _TestMode off, start-up stops at once
  std::string adjustAdid;         // nothing reads it
  // _TestMode: AdManager
  bool StopShowingAdsOnLowEndDevices = false;  // the low-memory gate
  int minRamSize_GB = 1;                       // its threshold, whole gigabytes
  float deviceRam = 0.0f;                      // system memory in MB, read at start
  bool lowRam = false;                         // set by the gate: every operation refuses
  std::optional<std::map<std::string, lp::Value>> tempdict;  // never created
  float _VideoAdsSoundVolume = 0.5f;                         // 0 to 1; nothing reads it
  // The SDK start shared by every manager of the run: no value = not
  // started (or failed), false = requested, true = started.
  static std::optional<bool> _isInitialized;

  // --- banner slots, one entry per _BannerAdUnit entry once built
  std::vector<std::shared_ptr<lp::BannerView>> _bannerViews;
  std::vector<bool> _bannerLoaded;
  std::vector<bool> _bannerShowing;           // wanted on screen
  std::vector<bool> _bannerShowingForAllADs;  // to come back after a full-screen ad
  std::vector<std::string> _BannerAdId;
  std::vector<lp::Ref<_bannerAd>> _BannerAdUnit;

  // --- full-screen formats, one holder and id per unit once built
  std::vector<std::shared_ptr<lp::FullScreenAd>> _interstitialAd;
  std::vector<std::string> InterstitialAdId;
  bool isShowingInterstitial = false;
  std::vector<lp::Ref<_InterstitialAd>> _InterstitialAdUnit;

  std::vector<std::shared_ptr<lp::FullScreenAd>> _rewardedAd;
  std::vector<std::string> RewardedAdId;
  bool isShowingRewarded = false;
  std::vector<lp::Ref<_RewardedAd>> _RewardedAdUnit;

  std::vector<std::shared_ptr<lp::FullScreenAd>> _rewardedInterstitialAd;
  std::vector<std::string> RewardedInterstitialAdId;
  bool isShowingRewardedInterstitial = false;
  std::vector<lp::Ref<_RewardedInterstitalAd>> _RewardedInterstitalAdUnit;

  // --- app open
  const std::chrono::seconds TIMEOUT{std::chrono::hours(4)};  // a held ad's lifetime
  LocalDateTime _expireTime = LocalDateTime::min();
  std::shared_ptr<lp::FullScreenAd> _appOpenAd;
  std::string _AppOpenAdId;
  bool isShowingAppopen = false;
  bool CanShowAppOpen = true;            // master switch
  bool CanShowAppOpenAtStartup = false;  // show the first load while the window is open
  int SecondsLimitToShowAppOpen = 3;     // the start-up window, seconds of game time (0 to 20)
  lp::Ref<_appOpen> _AppOpenAdUnit;

  void start() override;
  void update() override;
  void on_destroy() override;

  // --- start-up (admob_manager.cpp)
  void StartStuff();
  void Start_Banner();
  void Start_Interstitial();
  void Start_Rewarded();
  void Start_RewardedInterstitial();
  void Start_AppOpen();
  lp::Sequence StartSecond();
  void InitiliazeStuff();
  void Start_UserConsent();
  void InitializeGoogleMobileAdsConsent();
  void InitializeGoogleMobileAds();
  lp::Sequence InitiliazeAdUnits();
  void RemoteConfigUpdate();
  void JsonDataUpdate();

  // --- banners (admob_banners.cpp)
  void Show_BannerAd(int index) override;
  void Hide_BannerAd(int index) override;
  void Destroy_BannerAd(int index) override;
  void LoadAndShow_BannerAd(int index);
  void Hide_BannerAdForADs(int index);
  void HideActiveBanners() override;
  void ShowActiveBanners() override;
  lp::Sequence ShowActiveBanners_Co();
  bool CanShowBanner(int index);
  bool CanHideBanner(int index);

  // --- full-screen formats (admob_full_screen.cpp)
  void RequestAndLoadInterstitialAd(int index) override;
  void ShowInterstitialAd(int index) override;
  void DestroyInterstitialAd(int index);
  void RequestAndLoadRewardedAd(int index) override;
  void ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed) override;
  void DestroyRewardedlAd(int index);
  void RequestAndLoadRewarded_InterstitalAd(int index) override;
  void ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed) override;
  void DestroyRewarded_InterstitalAd(int index);

  // --- app open (admob_app_open.cpp)
  void LoadAppOpenAd();
  void ShowAppOpenAdIfAvailable();
  lp::Sequence AppOpenAdShow_Co();
  void DestroyAppOpenAd();
  void OnAppStateChanged(lp::AppState state);
  void RegisterEventHandlers(const std::shared_ptr<lp::FullScreenAd>& ad);

  // --- what the facade reads
  int unit_count(AdFormat format) const override;
  int holder_count(AdFormat format) const override;
  bool holder_filled(AdFormat format, int index) const override;
  bool holder_can_show(AdFormat format, int index) const override;
  bool held_back(AdFormat format) const override;
  void ShowPrivacyOptionsForm() override;

  // Writes the line when the facade is there with DebugMode on. `errorLog`
  // changes nothing.
  void PrintStatus(const std::string& _string, bool errorLog);

 private:
  // The three full-screen formats share their steps (admob_full_screen.cpp).
  std::vector<std::shared_ptr<lp::FullScreenAd>>& holders(lp::AdKind kind);
  std::vector<std::string>& ids(lp::AdKind kind);
  bool& showing_flag(lp::AdKind kind);
  std::size_t unit_list_size(lp::AdKind kind) const;
  void RequestAndLoad(lp::AdKind kind, int index);
  void Show(lp::AdKind kind, int index, const AdCallback& _reward, const AdCallback& _failed);
  void Destroy(lp::AdKind kind, int index);
  void OnFullScreenLoaded(lp::AdKind kind, int index, std::shared_ptr<lp::FullScreenAd> ad,
                          const lp::AdError* error);
  void OnFullScreenEvent(lp::AdKind kind, int index, int event, const lp::AdError* error);
  void OnFullScreenPaid(lp::AdKind kind, int index, const lp::AdValue& value);

  // Banner slot callbacks.
  void RegisterBannerEvents(int index);

  // App-open load completion.
  void OnAppOpenLoaded(std::shared_ptr<lp::FullScreenAd> ad, const lp::AdError* error);
  // The device's local clock.
  LocalDateTime local_now() const;

  // Analytics: the second SDK's ad and business events, the event logger.
  void AdEvent(lp::AdAction action, lp::AdType type, const std::string& network,
               const std::string& placement);
  void BusinessEvent(const lp::AdValue& value, const std::string& item_type,
                     const std::string& item_id);
  void LogFirebaseEvent(const std::string& name, const std::string& parameter,
                        const std::string& value);

  // The consent SDK lets ads be requested (consent obtained or not needed).
  // False, after one PrintStatus line, when it does not: nothing is loaded
  // and the ads SDK is not started then.
  bool MayRequestAds();

  // A slot's banner that failed to load is tried again once its back-off has
  // run out (BannerBackoff): by itself while the slot is wanted, else on its
  // next show; so that a network without fill is not asked again at every
  // panel, and a wanted slot does not stay empty for a whole level.
  lp::Sequence RetryBanner(int index);
  void RetryBannerLater(int index);
  void OnBannerLoadFailed(int index, const lp::AdError& error);

  // One load in flight per full-screen holder: what a load completion takes.
  std::vector<bool>& loading(lp::AdKind kind);
  // Puts `ad` in the holder `held`, destroying the ad it held before unless
  // that one is on screen now (the SDK keeps it until it closes).
  void Replace(std::shared_ptr<lp::FullScreenAd>& held, std::shared_ptr<lp::FullScreenAd> ad,
               bool showing);

  // The player tapped an ad: a return to the foreground soon after is a
  // return from the ad's page.
  void OnAdClicked();
  // A full-screen ad of any format closed.
  void OnFullScreenClosed();
  // Whether a return to the foreground may show an app-open ad now.
  bool AppOpenWelcome();
  // Drops an app-open show that waits its 0.3 s, if any.
  void CancelAppOpenShow();
  // The pace of interstitial and app-open ads: seconds of real time after
  // the last full-screen close (the remote-config value, else 60), and
  // whether that rest is still on.
  int SecondsBetweenFullScreenAds() const;
  bool FullScreenAdResting() const;
  lp::Ticks real_now() const;

  bool AnyFullScreenAdShowing() const;
  bool AnyFullScreenAdShowing_Admob() const;
  bool lists_built() const { return lists_built_; }
  lp::MobileAds& sdk() const;
  // Runs `fn` as an operation of this manager named `what`, if the manager
  // is still alive: the way every SDK answer comes in.
  template <class Fn>
  auto later(const char* what, Fn fn);

  // Consent taken back (the privacy options form): every loaded ad goes, the
  // banners with them, and an app-open show on its way is cancelled.
  void OnConsentWithdrawn();

  // Managers alive in this process. When the last one goes (the app
  // ends), _isInitialized goes back to no value with it, so that a
  // restarted app starts the SDK afresh.
  static int live_managers_;

  bool lists_built_ = false;  // _BannerAdId exists: the start built the banner lists
  bool had_consent_ = false;  // the consent SDK let ads be requested at the last frame

  // Per banner slot: its view's load is under way; its view's last load
  // failed; failed loads in a row; the real time its next load may start.
  std::vector<bool> banner_loading_;
  std::vector<bool> banner_failed_;
  std::vector<int> banner_failures_;
  std::vector<lp::Ticks> banner_retry_at_;

  // Per full-screen unit: a load is under way (answered by OnFullScreenLoaded).
  std::vector<bool> interstitial_loading_, rewarded_loading_, rewarded_interstitial_loading_;
  bool app_open_loading_ = false;

  // What keeps an app-open ad away (real time since start).
  std::optional<lp::Ticks> last_click_;               // the player's last tap on an ad
  bool away_on_ad_page_ = false;                      // the app left soon after that tap
  std::optional<lp::Ticks> last_full_screen_closed_;  // any format, app open included
  std::optional<lp::Ticks> last_app_open_shown_;
  lp::MobileAds::Token app_state_token_ = 0;
};

}  // namespace lplate
