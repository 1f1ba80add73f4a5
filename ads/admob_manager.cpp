// AdmobManager: configuration, start-up, consent, the SDK start and the
// warm-up; what the facade reads; logging and analytics helpers.
#include "ads/admob_manager.h"

#include <cstdint>
#include <utility>

#include "ads/admob_manager_inl.h"
#include "ads/ads_controller.h"
#include "ads/firebase_remote_config_handler.h"
#include "ads/google_mobile_ads_consent_controller.h"
#include "analytics/firebase_analytics_handler.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "platform/sdk/ads/banner_view.h"
#include "platform/sdk/ads/full_screen_ad.h"

namespace lp {

// The per-slot flags as scripts read them: a list of bools. Filled at run
// time only.
template <>
struct FieldCodec<std::vector<bool>> {
  // The Start_ methods size and fill these lists, so stored data that supplies a value for one is
  // reported as a failure.
  static void read(std::vector<bool>&, const FieldSource& s) {
    s.fail("nothing: the field is filled at run time");
  }
  // Scripts get a freshly built list, one entry per slot in slot order. Changing that list does
  // not touch the manager's flags.
  static Value get(const std::vector<bool>& f) {
    ValueList out;
    for (bool b : f) out.emplace_back(b);
    return out;
  }
  static void set(std::vector<bool>&, const Value&) { raise_fault("the field is read-only"); }
};

// A holder as scripts read it: true while it holds an ad.
template <class T>
struct HolderCodec {
  static void read(std::shared_ptr<T>&, const FieldSource& s) {
    s.fail("nothing: the field is filled at run time");
  }
  // The ad object itself never reaches a script. A slot holding nullptr reads as false and any
  // other as true, whether or not the ad can still be shown.
  static Value get(const std::shared_ptr<T>& f) { return f != nullptr; }
  static void set(std::shared_ptr<T>&, const Value&) { raise_fault("the field is read-only"); }
};
// The codec is chosen by the exact field type, so each held ad class needs its own specialisation;
// the shared behaviour comes from HolderCodec.
template <>
struct FieldCodec<std::shared_ptr<FullScreenAd>> : HolderCodec<FullScreenAd> {};
template <>
struct FieldCodec<std::shared_ptr<BannerView>> : HolderCodec<BannerView> {};

}  // namespace lp

namespace lplate {

// Three states in one value: empty means the SDK is not started, false means a start is under way,
// true means it completed. It belongs to the class, not to one manager, so a new manager sees a
// start made by another that is still alive.
std::optional<bool> AdmobManager::_isInitialized;
// Counts constructed managers that are not yet destroyed. The constructor and destructor must stay
// paired, because reaching zero is what clears _isInitialized.
int AdmobManager::live_managers_ = 0;

namespace {

// The ads SDK's published sample units, used for every unit in test mode.
constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";

// Returns one id per configured unit, in the same order, so an index means the same unit in the id
// list and in the unit list. Test mode keeps the length but repeats the sample id: three units
// give three equal entries, and the units' own ids are not read.
template <class Unit>
std::vector<std::string> unit_ids(const std::vector<lp::Ref<Unit>>& units, bool test_mode,
                                  const char* test_id) {
  std::vector<std::string> out;
  out.reserve(units.size());
  for (const auto& unit : units) out.push_back(test_mode ? test_id : trimmed_id(unit->ANDROID));
  return out;
}

}  // namespace

AdmobManager::AdmobManager() {
  ++live_managers_;
}

// Only the last manager to go resets the start state. With two alive, destroying one leaves the
// count at 1 and _isInitialized as it was; destroying the other brings it to 0, and the next
// manager can start the SDK again.
AdmobManager::~AdmobManager() {
  if (--live_managers_ == 0) _isInitialized.reset();
}

// The strings are the names under which members are registered, separate from the C++ identifiers.
// Renaming a member leaves its registered name alone, while altering a string, even an odd
// spelling such as "DestroyRewardedlAd", changes the name others must use.
void AdmobManager::describe(lp::ClassBuilder<AdmobManager>& c) {
  // Whether the SDK was started, and by how many managers alive: a played-back level starts
  // its own, as a new game would.
  c.class_wide(&AdmobManager::_isInitialized);
  c.class_wide(&AdmobManager::live_managers_);
  c.field("_fireBaseRemoteConfigHandler", &AdmobManager::_fireBaseRemoteConfigHandler);
  c.field("_consentController", &AdmobManager::_consentController);
  c.field("_UseMediation", &AdmobManager::_UseMediation);
  c.field("_UseRemoteConfig", &AdmobManager::_UseRemoteConfig);
  c.field("adjustAdid", &AdmobManager::adjustAdid);
  c.field<bool>("_TestMode", &AdmobManager::_TestMode);
  c.field("StopShowingAdsOnLowEndDevices", &AdmobManager::StopShowingAdsOnLowEndDevices);
  c.field("minRamSize_GB", &AdmobManager::minRamSize_GB);
  c.field("deviceRam", &AdmobManager::deviceRam);
  c.field("lowRam", &AdmobManager::lowRam);
  c.field("_VideoAdsSoundVolume", &AdmobManager::_VideoAdsSoundVolume);

  c.field("_bannerViews", &AdmobManager::_bannerViews);
  c.field("_bannerLoaded", &AdmobManager::_bannerLoaded);
  c.field("_bannerShowing", &AdmobManager::_bannerShowing);
  c.field("_bannerShowingForAllADs", &AdmobManager::_bannerShowingForAllADs);
  c.field("_BannerAdId", &AdmobManager::_BannerAdId);
  c.field("_BannerAdUnit", &AdmobManager::_BannerAdUnit);

  c.field("_interstitialAd", &AdmobManager::_interstitialAd);
  c.field("InterstitialAdId", &AdmobManager::InterstitialAdId);
  c.field("isShowingInterstitial", &AdmobManager::isShowingInterstitial);
  c.field("_InterstitialAdUnit", &AdmobManager::_InterstitialAdUnit);
  c.field("_rewardedAd", &AdmobManager::_rewardedAd);
  c.field("RewardedAdId", &AdmobManager::RewardedAdId);
  c.field("isShowingRewarded", &AdmobManager::isShowingRewarded);
  c.field("_RewardedAdUnit", &AdmobManager::_RewardedAdUnit);
  c.field("_rewardedInterstitialAd", &AdmobManager::_rewardedInterstitialAd);
  c.field("RewardedInterstitialAdId", &AdmobManager::RewardedInterstitialAdId);
  c.field("isShowingRewardedInterstitial", &AdmobManager::isShowingRewardedInterstitial);
  c.field("_RewardedInterstitalAdUnit", &AdmobManager::_RewardedInterstitalAdUnit);

  c.field("_expireTime", &AdmobManager::_expireTime);
  c.field("_appOpenAd", &AdmobManager::_appOpenAd);
  c.field("_AppOpenAdId", &AdmobManager::_AppOpenAdId);
  c.field("isShowingAppopen", &AdmobManager::isShowingAppopen);
  c.field("CanShowAppOpen", &AdmobManager::CanShowAppOpen);
  c.field("CanShowAppOpenAtStartup", &AdmobManager::CanShowAppOpenAtStartup);
  c.field("SecondsLimitToShowAppOpen", &AdmobManager::SecondsLimitToShowAppOpen);
  c.field("_AppOpenAdUnit", &AdmobManager::_AppOpenAdUnit);

  c.op("Show_BannerAd", &AdmobManager::Show_BannerAd);
  c.op("Hide_BannerAd", &AdmobManager::Hide_BannerAd);
  c.op("Destroy_BannerAd", &AdmobManager::Destroy_BannerAd);
  c.op("LoadAndShow_BannerAd", &AdmobManager::LoadAndShow_BannerAd);
  c.op("Hide_BannerAdForADs", &AdmobManager::Hide_BannerAdForADs);
  c.op("HideActiveBanners", &AdmobManager::HideActiveBanners);
  c.op("ShowActiveBanners", &AdmobManager::ShowActiveBanners);
  c.op("RequestAndLoadInterstitialAd", &AdmobManager::RequestAndLoadInterstitialAd);
  c.op("ShowInterstitialAd", &AdmobManager::ShowInterstitialAd);
  c.op("DestroyInterstitialAd", &AdmobManager::DestroyInterstitialAd);
  c.op("RequestAndLoadRewardedAd", &AdmobManager::RequestAndLoadRewardedAd);
  c.op("DestroyRewardedlAd", &AdmobManager::DestroyRewardedlAd);
  c.op("RequestAndLoadRewarded_InterstitalAd", &AdmobManager::RequestAndLoadRewarded_InterstitalAd);
  c.op("DestroyRewarded_InterstitalAd", &AdmobManager::DestroyRewarded_InterstitalAd);
  c.op("LoadAppOpenAd", &AdmobManager::LoadAppOpenAd);
  c.op("ShowAppOpenAdIfAvailable", &AdmobManager::ShowAppOpenAdIfAvailable);
  c.op("DestroyAppOpenAd", &AdmobManager::DestroyAppOpenAd);
  c.op("RemoteConfigUpdate", &AdmobManager::RemoteConfigUpdate);
  c.op("JsonDataUpdate", &AdmobManager::JsonDataUpdate);
}

lp::MobileAds& AdmobManager::sdk() const {
  return world().service<lp::MobileAds>();
}

// Prints only while the facade exists, is alive and has DebugMode on, so status text is dropped
// silently otherwise. The second argument is ignored: failures passed here also come out at info
// level.
void AdmobManager::PrintStatus(const std::string& _string, bool /*errorLog*/) {
  const auto& facade = AdsController::Instance;
  if (facade && facade->alive() && facade->DebugMode) log().info(_string);
}

// --- start-up -------------------------------------------------------------------

void AdmobManager::start() {
  // Before anything else: ad events come on the main thread.
  lp::MobileAds& ads = sdk();
  ads.set_ios_app_pause_on_background(true);
  // The callbacks in this class write its fields and start sequences without any lock, which
  // relies on events arriving on the main thread.
  ads.set_raise_ad_events_on_main_thread(true);
  if (_UseRemoteConfig && !_TestMode) {
    // The remote-configuration backend is not in the build: no ids, holders
    // or SDK start in this mode.
    PrintStatus("Import Firebase RemoteConfig", false);
    return;
  }
  // The id and holder lists must be built before the SDK can start, because the loads that follow
  // a start address their slots by index.
  StartStuff();
  InitiliazeStuff();
}

// A token of 0 means no listener was registered, so there is nothing to undo. The service is
// looked up with a null check here, unlike in sdk(), and the token is cleared so that a second
// call does nothing.
void AdmobManager::on_destroy() {
  if (app_state_token_ == 0) return;
  if (auto* ads = world().find_service<lp::MobileAds>())
    ads->remove_app_state_listener(app_state_token_);
  app_state_token_ = 0;
}

// The StartSecond timer begins here, before consent is gathered and before the SDK starts. Time
// the player spends on a consent form therefore uses up the app-open window.
void AdmobManager::StartStuff() {
  Start_Banner();
  Start_Interstitial();
  Start_Rewarded();
  Start_RewardedInterstitial();
  Start_AppOpen();
  start_sequence(StartSecond(), "StartSecond");
}

// All the banner lists are parallel: entry i of each describes unit i, so they must keep one
// length. With three units each gets three entries, empty, false or zero. A new per-banner list
// has to be sized here too.
void AdmobManager::Start_Banner() {
  _BannerAdId = unit_ids(_BannerAdUnit, _TestMode, kTestBannerId);
  const std::size_t n = _BannerAdUnit.size();
  _bannerViews.assign(n, nullptr);
  _bannerLoaded.assign(n, false);
  _bannerShowing.assign(n, false);
  _bannerShowingForAllADs.assign(n, false);
  banner_loading_.assign(n, false);
  banner_failed_.assign(n, false);
  banner_failures_.assign(n, 0);
  banner_retry_at_.assign(n, 0);
  // The other formats' lists are built right after this, within the same StartStuff call, so no
  // update() comes between the flag and the remaining lists.
  lists_built_ = true;
}

// Sizes come from the id list, which has one entry per configured unit, so ids, holders and
// loading flags share one index.
void AdmobManager::Start_Interstitial() {
  InterstitialAdId = unit_ids(_InterstitialAdUnit, _TestMode, kTestInterstitialId);
  _interstitialAd.assign(InterstitialAdId.size(), nullptr);
  interstitial_loading_.assign(InterstitialAdId.size(), false);
}

void AdmobManager::Start_Rewarded() {
  RewardedAdId = unit_ids(_RewardedAdUnit, _TestMode, kTestRewardedId);
  _rewardedAd.assign(RewardedAdId.size(), nullptr);
  rewarded_loading_.assign(RewardedAdId.size(), false);
}

// Same layout as the other full-screen formats: one id, one empty holder and one cleared loading
// flag for each unit.
void AdmobManager::Start_RewardedInterstitial() {
  RewardedInterstitialAdId =
      unit_ids(_RewardedInterstitalAdUnit, _TestMode, kTestRewardedInterstitialId);
  _rewardedInterstitialAd.assign(RewardedInterstitialAdId.size(), nullptr);
  rewarded_interstitial_loading_.assign(RewardedInterstitialAdId.size(), false);
}

// App-open has a single unit, so there is an id but no list. Outside test mode _AppOpenAdUnit is
// dereferenced and has to be set.
void AdmobManager::Start_AppOpen() {
  _AppOpenAdId = _TestMode ? kTestAppOpenId : trimmed_id(_AppOpenAdUnit->ANDROID);
}

// The start-up window: an app-open ad that loads within it is shown at once.
lp::Sequence AdmobManager::StartSecond() {
  co_await lp::Wait{static_cast<double>(SecondsLimitToShowAppOpen)};
  CanShowAppOpenAtStartup = false;
}

// Decides whether this device gets ads at all. Memory is in megabytes and the limit in gigabytes:
// a limit of 2 becomes 2048, so a device reporting 1900 is low while one reporting exactly 2048
// passes. A low device returns before consent is asked for, and lowRam then stops update() and
// makes held_back() refuse every format.
void AdmobManager::InitiliazeStuff() {
  deviceRam = static_cast<float>(world().service<lp::Device>().system_memory_mb());
  if (StopShowingAdsOnLowEndDevices && deviceRam < static_cast<float>(minRamSize_GB) * 1024.0f) {
    lowRam = true;
    return;
  }
  Start_UserConsent();
}

void AdmobManager::Start_UserConsent() {
  InitializeGoogleMobileAdsConsent();
}

// May ask for the SDK start twice, once from an earlier answer and once when gathering ends. That
// is harmless, because InitializeGoogleMobileAds returns at once if a start is under way or done.
void AdmobManager::InitializeGoogleMobileAdsConsent() {
  GoogleMobileAdsConsentController& consent = *_consentController;
  // A player who answered before may see ads at once; the answer is still
  // refreshed below.
  if (consent.CanRequestAds()) InitializeGoogleMobileAds();
  PrintStatus("Google Mobile Ads gathering consent.", false);
  consent.GatherConsent(
      later("GatherConsent", [](AdmobManager& m, const std::optional<std::string>& error) {
        if (error) {
          m.PrintStatus("Failed to gather consent with error: " + *error, false);
        } else {
          m.PrintStatus("Google Mobile Ads consent updated.", false);
        }
        // Whatever the form's outcome, the SDK starts only once the player's
        // answer (or the region) lets ads be requested.
        if (m.MayRequestAds()) m.InitializeGoogleMobileAds();
      }));
}

// Asks the same question as held_back() does about consent, but leaves a status line when the
// answer is no. The consent controller is asked each time, so a withdrawn answer counts
// immediately.
bool AdmobManager::MayRequestAds() {
  if (_consentController->CanRequestAds()) return true;
  PrintStatus("No consent: ads may not be requested.", false);
  return false;
}

// The clock for the pause between full-screen ads. Compare it only with times taken from this same
// clock, such as last_full_screen_closed_.
lp::Ticks AdmobManager::real_now() const {
  return world().time().since_start_real;
}

// The remote-config handler is optional: without one the pause is 60 seconds. The value is read on
// each call, so a changed setting applies from the next check.
int AdmobManager::SecondsBetweenFullScreenAds() const {
  constexpr int kUsual = 60;
  const FirebaseRemoteConfigHandler* config = _fireBaseRemoteConfigHandler.get();
  return config ? config->SecondsBetweenFullScreenAds : kUsual;
}

// False until a full-screen ad has been closed, as the optional is still empty. With a 60-second
// pause and a close at 100 s, the result is true at 159 s and false from 160 s on, because the
// comparison is strict.
bool AdmobManager::FullScreenAdResting() const {
  return last_full_screen_closed_ &&
         real_now() - *last_full_screen_closed_ <
             lp::kTicksPerSecond * static_cast<lp::Ticks>(SecondsBetweenFullScreenAds());
}

// Low memory or missing consent holds back every format. The pause between ads applies to
// interstitials alone, so rewarded formats are not delayed by it.
bool AdmobManager::held_back(AdFormat format) const {
  if (lowRam || !_consentController->CanRequestAds()) return true;
  return format == AdFormat::kInterstitial && FullScreenAdResting();
}

void AdmobManager::ShowPrivacyOptionsForm() {
  _consentController->ShowPrivacyOptionsForm(
      later("ShowPrivacyOptionsForm", [](AdmobManager& m, const std::optional<std::string>& error) {
        m.PrintStatus("Privacy options form failed with error: " + error.value_or(""), false);
      }));
}

// The player may take their consent back at any time: from that frame on,
// nothing loaded before is shown and nothing more is loaded (the loads and
// shows ask the consent SDK too, for the frame in between).
void AdmobManager::update() {
  if (!lists_built() || lowRam) return;
  const bool consent = _consentController->CanRequestAds();
  // The exchange stores this frame's answer and returns the last one, so the drop runs only on a
  // change from true to false. For the answers true, true, false, false it runs once, on the third
  // frame.
  if (std::exchange(had_consent_, consent) && !consent) OnConsentWithdrawn();
}

void AdmobManager::OnConsentWithdrawn() {
  PrintStatus("Consent withdrawn: every loaded ad is dropped.", false);
  CancelAppOpenShow();
  DestroyAppOpenAd();
  // Slots are emptied but the lists keep their length, so indices and holder_count() stay valid
  // afterwards.
  for (auto* held : {&_interstitialAd, &_rewardedAd, &_rewardedInterstitialAd}) {
    for (auto& ad : *held) {
      // The holder is a shared pointer, and resetting it alone would leave the ad alive if
      // something else still held it. destroy() ends the ad itself first.
      if (ad) ad->destroy();
      ad.reset();
    }
  }
  // Slots without a view are skipped; the rest go through the same call that scripts use to
  // destroy a banner.
  for (std::size_t i = 0; i < _bannerViews.size(); ++i) {
    if (_bannerViews[i]) Destroy_BannerAd(static_cast<int>(i));
  }
}

// Starts the SDK at most once at a time across all managers, then begins the warm-up, the
// app-state listener and the app-open load from the completion callback. Callers check consent
// first.
void AdmobManager::InitializeGoogleMobileAds() {
  if (_isInitialized.has_value()) return;  // started, or under way
  // Set before initialize() is called, so that another request arriving before the callback is
  // turned away by the check above.
  _isInitialized = false;
  if (!_TestMode && _consentController->CanRequestAds()) {
    // Given to the SDK ahead of initialize(), so it is in place before the first ad request. Test
    // mode leaves the SDK's configuration untouched.
    sdk().set_request_configuration({lp::RequestTag::kFalse, lp::RequestTag::kFalse});
  }
  PrintStatus("Google Mobile Ads Initializing.", false);
  sdk().initialize(later("InitializeGoogleMobileAds", [](AdmobManager& m,
                                                         const lp::InitializationStatus* status) {
    if (!status) {
      m.PrintStatus("Google Mobile Ads initialization failed.", false);
      // A null status means failure. Going back to empty rather than staying at false lets a later
      // call try the start again.
      _isInitialized.reset();
      return;
    }
    m.PrintStatus("Google Mobile Ads initialization complete.", false);
    _isInitialized = true;
    m.start_sequence(m.InitiliazeAdUnits(), "InitiliazeAdUnits");
    // The token is kept so that on_destroy() can remove this listener.
    m.app_state_token_ = m.sdk().add_app_state_listener(m.later(
        "OnAppStateChanged", [](AdmobManager& mm, lp::AppState s) { mm.OnAppStateChanged(s); }));
    // Requested straight away rather than queued in the spaced warm-up, because the start-up
    // window has been running since StartStuff.
    m.LoadAppOpenAd();
  }));
}

// The warm-up: every full-screen unit loads once, 2 s of game time apart.
lp::Sequence AdmobManager::InitiliazeAdUnits() {
  // The wait follows each request, so the spacing also holds from one format to the next. With two
  // interstitials, one rewarded and one rewarded interstitial unit, the requests go out at about
  // 0, 2, 4 and 6 seconds.
  for (int i = 0; i < static_cast<int>(_InterstitialAdUnit.size()); ++i) {
    RequestAndLoadInterstitialAd(i);
    co_await lp::Wait{2.0};
  }
  for (int i = 0; i < static_cast<int>(_RewardedAdUnit.size()); ++i) {
    RequestAndLoadRewardedAd(i);
    co_await lp::Wait{2.0};
  }
  for (int i = 0; i < static_cast<int>(_RewardedInterstitalAdUnit.size()); ++i) {
    RequestAndLoadRewarded_InterstitalAd(i);
    co_await lp::Wait{2.0};
  }
  co_await lp::NextFrame{};
}

void AdmobManager::RemoteConfigUpdate() {
  if (_UseRemoteConfig && !_TestMode) PrintStatus("Import Firebase RemoteConfig", false);
}

void AdmobManager::JsonDataUpdate() {
  log().error("Import Firebase RemoteConfig");
}

// --- what the facade reads ------------------------------------------------------

int AdmobManager::unit_count(AdFormat format) const {
  // Counts configured units, which are known before start() runs. holder_count() counts the slots
  // built at run time, so with two units it gives 2 only after StartStuff.
  switch (format) {
    case AdFormat::kBanner:
      return static_cast<int>(_BannerAdUnit.size());
    case AdFormat::kInterstitial:
      return static_cast<int>(_InterstitialAdUnit.size());
    case AdFormat::kRewarded:
      return static_cast<int>(_RewardedAdUnit.size());
    case AdFormat::kRewardedInterstitial:
      return static_cast<int>(_RewardedInterstitalAdUnit.size());
  }
  return 0;
}

// The number of slots that exist now, and so the upper bound for an index in holder_filled(). A
// format without a case here counts as 0, which makes every index out of range.
int AdmobManager::holder_count(AdFormat format) const {
  switch (format) {
    case AdFormat::kBanner:
      return static_cast<int>(_bannerViews.size());
    case AdFormat::kInterstitial:
      return static_cast<int>(_interstitialAd.size());
    case AdFormat::kRewarded:
      return static_cast<int>(_rewardedAd.size());
    case AdFormat::kRewardedInterstitial:
      return static_cast<int>(_rewardedInterstitialAd.size());
  }
  return 0;
}

// Takes any index: negative or too large simply gives false. Banners answer from _bannerLoaded
// instead of the view pointer, since a view and its loaded state are tracked separately. That list
// has the same length as _bannerViews, so the bounds check covers it too.
bool AdmobManager::holder_filled(AdFormat format, int index) const {
  if (index < 0 || index >= holder_count(format)) return false;
  const auto i = static_cast<std::size_t>(index);
  switch (format) {
    case AdFormat::kBanner:
      return _bannerLoaded[i];
    case AdFormat::kInterstitial:
      return _interstitialAd[i] != nullptr;
    case AdFormat::kRewarded:
      return _rewardedAd[i] != nullptr;
    case AdFormat::kRewardedInterstitial:
      return _rewardedInterstitialAd[i] != nullptr;
  }
  return false;
}

// Stricter than holder_filled(): the ad must also say it can be shown now. Banners always give
// false here. The filled check has to come first, since it guarantees both a valid index and a
// non-null holder for the call at the end.
bool AdmobManager::holder_can_show(AdFormat format, int index) const {
  if (format == AdFormat::kBanner || !holder_filled(format, index)) return false;
  const auto i = static_cast<std::size_t>(index);
  // All three choices are elements of the same type, so this binds to the slot itself without
  // copying the shared pointer. The last branch is reached only for rewarded interstitials, as
  // holder_filled() has already refused unknown formats.
  const auto& ad = format == AdFormat::kInterstitial ? _interstitialAd[i]
                   : format == AdFormat::kRewarded   ? _rewardedAd[i]
                                                     : _rewardedInterstitialAd[i];
  return ad->can_show();
}

// True while any one of the four full-screen flags is set, app-open included. Visible banners do
// not count.
bool AdmobManager::AnyFullScreenAdShowing() const {
  return isShowingAppopen || isShowingInterstitial || isShowingRewarded ||
         isShowingRewardedInterstitial;
}

// A second name for the same answer; change the rule in AnyFullScreenAdShowing() and both follow.
bool AdmobManager::AnyFullScreenAdShowing_Admob() const {
  return AnyFullScreenAdShowing();
}

// --- analytics ---------------------------------------------------------------------

void AdmobManager::AdEvent(lp::AdAction action, lp::AdType type, const std::string& network,
                           const std::string& placement) {
  world().service<lp::SecondAnalytics>().add_ad_event(action, type, network, placement);
}

void AdmobManager::BusinessEvent(const lp::AdValue& value, const std::string& item_type,
                                 const std::string& item_id) {
  // The SDK reports micro-units; the business event takes them as a 32-bit
  // whole number, as the analytics SDK's revenue call does.
  world().service<lp::SecondAnalytics>().add_business_event(
      value.currency_code, static_cast<std::int32_t>(value.value_micros), item_type, item_id, "");
}

// Uses the handler's class-wide instance, not a world service as AdEvent() does, and passes the
// three strings on unchanged.
void AdmobManager::LogFirebaseEvent(const std::string& name, const std::string& parameter,
                                    const std::string& value) {
  class_ref(FirebaseAnalyticsHandler::Instance, "FirebaseAnalyticsHandler.Instance")
      .LogFirebaseEvent(name, parameter, value);
}

}  // namespace lplate
