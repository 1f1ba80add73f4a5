/*
 * Takes the game's ad requests to the ad manager and answers for a second backend that is absent.
 * Banner calls pass straight through, while full-screen calls check the unit and holder lists,
 * then show a ready ad or have one loaded for later. The loading variants first run a countdown
 * panel as a sequence, with the game frozen if its options say so. One persistent instance is set
 * up in awake; on_enable then subscribes it to the manager's shown and closed events, which trade
 * the banners for a black backdrop and back.
 */
#include "ads/ads_controller.h"

#include <utility>

#include "ads/loading_ad_stuff.h"
#include "ads/max_mediation.h"
#include "core/class_ref.h"
#include "core/scene_index.h"
#include "core/store_keys.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"

namespace lplate {

std::shared_ptr<AdsController> AdsController::Instance;

AdsController& ads() {
  return class_ref(AdsController::Instance, "AdsController.Instance");
}

namespace {

constexpr const char* kMaxMissingLine = "Max SDK is removed from project, Please Add";

// The holder list's name, for the refusal lines.
const char* holder_name(AdFormat format) {
  // There is no default branch, so a format without a holder list here falls through to the empty
  // name below.
  switch (format) {
    case AdFormat::kBanner:
      return "_bannerViews";
    case AdFormat::kInterstitial:
      return "_interstitialAd";
    case AdFormat::kRewarded:
      return "_rewardedAd";
    case AdFormat::kRewardedInterstitial:
      return "_rewardedInterstitialAd";
  }
  return "";
}

// Brings the global time scale back to 1 if a countdown ends before its last
// step (its object went inactive, it was stopped or it faulted), so that the
// game is never left frozen at 0.
class TimeScaleRestore {
 public:
  // Keeps a reference, so the world must outlive the guard. As a local of a sequence it is
  // destroyed with the sequence's frame, which is what makes it work when the countdown is dropped
  // in the middle of a wait.
  explicit TimeScaleRestore(lp::World& world) : world_(world) {}
  // Not copyable: a second armed copy would reset the scale at a moment of its own.
  TimeScaleRestore(const TimeScaleRestore&) = delete;
  TimeScaleRestore& operator=(const TimeScaleRestore&) = delete;
  ~TimeScaleRestore() {
    if (armed_) world_.set_time_scale(1.0f);
  }
  void disarm() { armed_ = false; }

 private:
  lp::World& world_;
  bool armed_ = true;
};

}  // namespace

// The operations registered here take no argument or one int. Reward calls that carry callbacks
// are left out; several are reached through a Test_ operation that supplies its own callback.
void AdsController::describe(lp::ClassBuilder<AdsController>& c) {
  c.instance(&AdsController::Instance);
  c.field("TestMode", &AdsController::TestMode);
  c.field("DebugMode", &AdsController::DebugMode);
  c.field("_admobManager", &AdsController::_admobManager);
  c.field("_maxMediation", &AdsController::_maxMediation);
  c.field("_LoadingAdStuff", &AdsController::_LoadingAdStuff);
  c.field("_adsRemoved", &AdsController::_adsRemoved);
  c.field("BlackBackgroundImage", &AdsController::BlackBackgroundImage);

  c.op("ShowBannerAd_Admob", &AdsController::ShowBannerAd_Admob);
  c.op("HideBannerAd_Admob", &AdsController::HideBannerAd_Admob);
  c.op("ShowInterstitialAd_Admob", &AdsController::ShowInterstitialAd_Admob);
  c.op("DestroyBanner_Admob", &AdsController::DestroyBanner_Admob);
  c.op("HideAllBanners_Admob", &AdsController::HideAllBanners_Admob);
  c.op("HideAllBanners_ALL", &AdsController::HideAllBanners_ALL);
  c.op("ShowInterstitialAd_Loading_Admob", &AdsController::ShowInterstitialAd_Loading_Admob);
  c.op("ShowInterstitialAd_All", &AdsController::ShowInterstitialAd_All);
  c.op("ShowInterstitialAd_Loading_All", &AdsController::ShowInterstitialAd_Loading_All);
  c.op("ShowBannerAd_Max", &AdsController::ShowBannerAd_Max);
  c.op("HideBannerAd_Max", &AdsController::HideBannerAd_Max);
  c.op("HideAllBanners_Max", &AdsController::HideAllBanners_Max);
  c.op("DestroyBanner_Max", &AdsController::DestroyBanner_Max);
  c.op("ShowInterstitialAd_Max", &AdsController::ShowInterstitialAd_Max);
  c.op("ShowInterstitialAd_Loading_Max", &AdsController::ShowInterstitialAd_Loading_Max);
  c.op("ShowDebugger_Max", &AdsController::ShowDebugger_Max);
  c.op("Test_ShowReward_Admob", &AdsController::Test_ShowReward_Admob);
  c.op("Test_ShowRewardLoading_Admob", &AdsController::Test_ShowRewardLoading_Admob);
  c.op("Test_ShowRewardInter_Admob", &AdsController::Test_ShowRewardInter_Admob);
  c.op("Test_ShowReward_All", &AdsController::Test_ShowReward_All);
  c.op("Test_ShowRewardedInsterstitialAd_All",
       &AdsController::Test_ShowRewardedInsterstitialAd_All);
  c.op("Test_ShowRewardedAd_Loading_All", &AdsController::Test_ShowRewardedAd_Loading_All);
  c.op("Test_ShowReward_Max", &AdsController::Test_ShowReward_Max);
  c.op("Test_ShowRewardedAd_Loading_Max", &AdsController::Test_ShowRewardedAd_Loading_Max);
  c.op("Test_ShowRewardedInsterstitialAd_Max",
       &AdsController::Test_ShowRewardedInsterstitialAd_Max);
  c.op("ShowPrivacyOptionsForm", &AdsController::ShowPrivacyOptionsForm);
  c.op("scenechange", &AdsController::scenechange);
}

// --- lifecycle ---------------------------------------------------------------

void AdsController::awake() {
  // Both tests are needed: the static pointer can still hold a facade whose object has been
  // destroyed, and such a one must be replaced rather than win over the new arrival.
  if (!Instance || !Instance->alive()) {
    Instance = shared_self(*this);
    owner().mark_persistent();
  } else {
    // A later copy, arriving with a reloaded scene: the first one stays.
    world().destroy(object());
  }
  if (AdManager* m = manager()) m->_TestMode = TestMode;
  const auto& store = world().service<lp::Store>();
  // Without a stored key the field keeps the value it already had. With one, the store decides
  // both ways: 1 means removed, and another value such as 0 turns the flag off even if it was set.
  if (store.has_key(kAdsRemovedKey)) _adsRemoved = store.get_int(kAdsRemovedKey) == 1;
}

void AdsController::start() {
  // The countdown panel starts hidden; LoadingCountdown turns it on and off again.
  _LoadingAdStuff->_Timer_Panel->set_active(false);
}

void AdsController::on_enable() {
  AdManager* m = manager();
  if (!m) return;
  // Drops an earlier subscription first, so that being enabled twice in a row does not leave two
  // handlers that each run per ad.
  Unsubscribe();
  // Remembers which manager issued the tokens. They mean something to that manager alone, and
  // _admobManager could point elsewhere by the time they are handed back.
  subscribed_to_ = _admobManager;
  // The handlers capture a bare `this`, so they must be removed before the facade goes; on_disable
  // and on_destroy both see to that.
  shown_token_ = m->FullScreenAd_Shown.add([this] { OnFullScreenAdShown(); });
  closed_token_ = m->FullScreenAd_Closed.add([this] { OnFullScreenAdClosed(); });
}

void AdsController::on_disable() {
  Unsubscribe();
}

void AdsController::on_destroy() {
  Unsubscribe();
}

// May be called repeatedly: after the first call the reference is empty and nothing is removed
// again. If the manager is already gone, just the local record is cleared.
void AdsController::Unsubscribe() {
  if (AdManager* m = subscribed_to_.get()) {
    m->FullScreenAd_Shown.remove(shown_token_);
    m->FullScreenAd_Closed.remove(closed_token_);
  }
  subscribed_to_ = {};
  shown_token_ = 0;
  closed_token_ = 0;
}

// The manager raises these from inside its own operations: a fault here (an
// unset backdrop) ends the handler only, never the manager's operation.
void AdsController::OnFullScreenAdShown() {
  world().guarded(*this, "FullScreenAd_Shown", [this] {
    // Banners go before the backdrop is touched, so they are hidden even when an unset backdrop
    // ends the handler on the next line.
    if (AdManager* m = manager()) m->HideActiveBanners();
    BlackBackgroundImage->set_active(true);
  });
}

void AdsController::OnFullScreenAdClosed() {
  world().guarded(*this, "FullScreenAd_Closed", [this] {
    // Same order as on showing: the banners come back even if the backdrop step faults.
    if (AdManager* m = manager()) m->ShowActiveBanners();
    BlackBackgroundImage->set_active(false);
  });
}

// --- banners -----------------------------------------------------------------

void AdsController::ShowBannerAd_Admob(int index) {
  if (_adsRemoved) return;
  if (AdManager* m = manager()) m->Show_BannerAd(index);
}

void AdsController::HideBannerAd_Admob(int index) {
  if (_adsRemoved) return;
  if (AdManager* m = manager()) m->Hide_BannerAd(index);
}

void AdsController::DestroyBanner_Admob(int index) {
  if (_adsRemoved) return;
  if (AdManager* m = manager()) m->Destroy_BannerAd(index);
}

void AdsController::HideAllBanners_Admob() {
  AdManager* m = manager();
  if (!m) return;
  // Counts configured units, not built views. With three units, slots 0, 1 and 2 are each asked to
  // hide; if the manager has not built its lists yet, it refuses each request with a status line.
  const int slots = m->unit_count(AdFormat::kBanner);
  for (int i = 0; i < slots; ++i) HideBannerAd_Admob(i);
}

void AdsController::HideAllBanners_ALL() {
  if (manager()) HideAllBanners_Admob();
}

// --- full-screen requests ------------------------------------------------------

bool AdsController::HolderIndexValid(const AdManager& m, AdFormat format, int index) {
  const std::string name = holder_name(format);
  // Units are configured while holders are built at the manager's start, so the two counts can
  // differ. With 2 interstitial units and no holders yet, index 2 gives "_interstitialAd 2 is Out
  // of bound" and index 1 gives "_interstitialAd is null".
  if (index < 0 || index >= m.unit_count(format)) {
    PrintStatus(name + " " + std::to_string(index) + " is Out of bound", false);
    return false;
  }
  if (index >= m.holder_count(format)) {
    PrintStatus(name + " is null", false);
    return false;
  }
  return true;
}

// Shows or loads, not both: a request that finds no showable ad brings nothing up now, and the
// load it starts serves a later request.
void AdsController::InterstitialRequest(int index) {
  AdManager* m = manager();
  if (!m) return;
  if (m->unit_count(AdFormat::kInterstitial) == 0) {
    PrintStatus("_InterstitialAdUnit is Null", false);
    return;
  }
  if (_adsRemoved) return;
  if (!HolderIndexValid(*m, AdFormat::kInterstitial, index)) return;
  if (m->holder_can_show(AdFormat::kInterstitial, index)) {
    m->ShowInterstitialAd(index);
  } else {
    m->RequestAndLoadInterstitialAd(index);
  }
}

// Ends in a shown ad or in _failed, except for the refusals at the top (no manager, no units, bad
// index), which call neither callback. _adsRemoved is not consulted, since the player asks for
// these ads to earn something.
void AdsController::RewardedRequest(int index, const AdCallback& _reward,
                                    const AdCallback& _failed) {
  AdManager* m = manager();
  if (!m) return;
  if (m->unit_count(AdFormat::kRewarded) == 0) {
    PrintStatus("_RewardedAdUnit is Null", false);
    return;
  }
  if (!HolderIndexValid(*m, AdFormat::kRewarded, index)) return;
  if (m->holder_can_show(AdFormat::kRewarded, index)) {
    m->ShowRewardedAd(index, _reward, _failed);
    return;
  }
  // No rewarded ad: a ready rewarded interstitial stands in, and the
  // rewarded unit loads afresh for next time.
  if (m->unit_count(AdFormat::kRewardedInterstitial) > 0 &&
      m->holder_can_show(AdFormat::kRewardedInterstitial, index)) {
    // Units of the two lists are paired by index: a request for rewarded unit 1 can be served by
    // rewarded interstitial unit 1, and by no other.
    m->RequestAndLoadRewardedAd(index);
    m->ShowRewardedInterstitalAd(index, _reward, _failed);
    return;
  }
  // An empty callback is allowed, hence the test.
  if (_failed) _failed();
  // The callback above runs the caller's code, which may have taken the manager away, so it is
  // looked up again instead of using `m`.
  if (AdManager* after = manager()) after->RequestAndLoadRewarded_InterstitalAd(index);
}

void AdsController::RewardedInterstitialRequest(int index, const AdCallback& _reward,
                                                const AdCallback& _failed) {
  AdManager* m = manager();
  if (!m) return;
  if (m->unit_count(AdFormat::kRewardedInterstitial) == 0) {
    PrintStatus("_RewardedInterstitialAdUnit is Null", false);
    return;
  }
  if (!HolderIndexValid(*m, AdFormat::kRewardedInterstitial, index)) return;
  if (m->holder_can_show(AdFormat::kRewardedInterstitial, index)) {
    m->ShowRewardedInterstitalAd(index, _reward, _failed);
    return;
  }
  if (_failed) _failed();
  if (AdManager* after = manager()) after->RequestAndLoadRewarded_InterstitalAd(index);
}

void AdsController::ShowInterstitialAd_Admob() {
  InterstitialRequest(0);
}

void AdsController::ShowRewardedAd_Admob(AdCallback _reward, AdCallback _failed) {
  RewardedRequest(0, _reward, _failed);
}

void AdsController::ShowRewardedInterstitialAd_Admob(AdCallback _reward, AdCallback _failed) {
  RewardedInterstitialRequest(0, _reward, _failed);
}

void AdsController::ShowPrivacyOptionsForm() {
  if (AdManager* m = manager()) m->ShowPrivacyOptionsForm();
}

void AdsController::ShowInterstitialAd_All() {
  AdManager* m = manager();
  if (!m) return;
  if (m->unit_count(AdFormat::kInterstitial) > 0) {
    if (!HolderIndexValid(*m, AdFormat::kInterstitial, 0)) return;
    if (m->holder_can_show(AdFormat::kInterstitial, 0)) {
      m->ShowInterstitialAd(0);
      return;
    }
  }
  // Also reached with an empty unit list. The manager then refuses unit 0 with its own status
  // line, and the line below follows all the same.
  m->RequestAndLoadInterstitialAd(0);
  PrintStatus("Admob Interstitial Ad Not Ready ", false);
}

void AdsController::ShowRewardedAd_All(AdCallback reward, AdCallback failed) {
  RewardedRequest(0, reward, failed);
}

void AdsController::ShowRewardedInterstitialAd_All(AdCallback reward, AdCallback failed) {
  RewardedInterstitialRequest(0, reward, failed);
}

// --- loading countdown ---------------------------------------------------------

void AdsController::ShowInterstitialAd_Loading_Admob() {
  ShowInterstitial_Loading_Admob(0);
}

void AdsController::ShowRewardedAd_Loading_Admob(AdCallback _reward, AdCallback _failed) {
  ShowRewarded_Loading_Admob(0, std::move(_reward), std::move(_failed));
}

// An ad that is not loaded yet is no reason to refuse here: the countdown requests it and gives it
// time to arrive. The checks run before the sequence starts, so a refused call never shows the
// panel or touches the time scale.
void AdsController::ShowInterstitial_Loading_Admob(int index) {
  AdManager* m = manager();
  if (!m) return;
  if (m->unit_count(AdFormat::kInterstitial) == 0) {
    PrintStatus("_InterstitialAdUnit is Null", false);
    return;
  }
  if (_adsRemoved) return;
  if (!HolderIndexValid(*m, AdFormat::kInterstitial, index)) return;
  if (m->held_back(AdFormat::kInterstitial)) {
    // No countdown for an ad that would not come up at its end.
    PrintStatus("Interstitial ad " + std::to_string(index) + " is held back: no countdown.", false);
    return;
  }
  start_sequence(LoadingCountdown(AdFormat::kInterstitial, index, {}, {}),
                 "ShowInterstitial_Loading_Admob");
}

void AdsController::ShowRewarded_Loading_Admob(int index, AdCallback _reward, AdCallback _failed) {
  AdManager* m = manager();
  if (!m) return;
  if (m->unit_count(AdFormat::kRewarded) == 0) {
    PrintStatus("_RewardedAdUnit is Null", false);
    return;
  }
  if (!HolderIndexValid(*m, AdFormat::kRewarded, index)) return;
  if (m->held_back(AdFormat::kRewarded)) {
    // Nothing will come: the request answers at once (with _failed).
    RewardedRequest(index, _reward, _failed);
    return;
  }
  // The callbacks are moved into the sequence, which goes on running after this call has returned.
  start_sequence(
      LoadingCountdown(AdFormat::kRewarded, index, std::move(_reward), std::move(_failed)),
      "ShowRewarded_Loading_Admob");
}

// Says whether waiting longer has a point. For a rewarded request either format will do, because
// RewardedRequest can show the one in place of the other. A filled holder is not yet a showable
// ad; that is checked when the count ends.
bool AdsController::AwaitedAdLoaded(AdFormat format, int index) const {
  const AdManager* m = manager();
  if (!m) return false;
  if (format == AdFormat::kInterstitial) return m->holder_filled(AdFormat::kInterstitial, index);
  return m->holder_filled(AdFormat::kRewarded, index) ||
         m->holder_filled(AdFormat::kRewardedInterstitial, index);
}

// A coroutine that spans several frames, so it takes the callbacks by value: references to the
// caller's would dangle after the first wait.
lp::Sequence AdsController::LoadingCountdown(AdFormat format, int index, AdCallback _reward,
                                             AdCallback _failed) {
  // Everything the countdown shows must be there before it changes anything:
  // a missing piece ends it here, with the time scale untouched.
  const std::shared_ptr<_loadingAdStuff> stuff = _LoadingAdStuff.lock();
  (void)*_LoadingAdStuff;
  (void)*stuff->_Timer_Panel;
  (void)*stuff->_BackGround;
  (void)*stuff->_CountdownDisplay;

  // Armed before the scale is changed, so that no way out from here on can leave the game at 0.
  TimeScaleRestore restore(world());
  stuff->_Timer_Panel->set_active(true);
  stuff->_BackGround->set_active(stuff->ShowBackground);
  // Without PauseTimeScale the scale is still written, as 1, so another speed in force at that
  // moment is lost.
  world().set_time_scale(stuff->PauseTimeScale ? 0.0f : 1.0f);

  if (AdManager* m = manager()) {
    if (format == AdFormat::kInterstitial) {
      if (!m->holder_filled(AdFormat::kInterstitial, index)) m->RequestAndLoadInterstitialAd(index);
    } else if (!m->holder_filled(AdFormat::kRewarded, index)) {
      m->RequestAndLoadRewardedAd(index);
    } else if (!m->holder_filled(AdFormat::kRewardedInterstitial, index)) {
      m->RequestAndLoadRewarded_InterstitalAd(index);
    }
  }

  // `stuff` keeps the options readable even if the record is removed
  // meanwhile; a panel piece that goes missing during the count is skipped,
  // so that the countdown still ends and the time scale comes back.
  auto show = [&stuff](int seconds) {
    if (lp::Text* t = stuff->_CountdownDisplay.get()) t->text = std::to_string(seconds);
  };
  // With a count of 3 the panel shows 3, 2 and 1 for a second each, then the ad is tried. With
  // ShowWhenLoaded and an ad that arrives during the first second, it goes from 3 straight to 0. A
  // count of zero or less skips the loop.
  int seconds_left = stuff->_CountdownTime;
  while (seconds_left > 0) {
    show(seconds_left);
    // Real time, because at time scale 0 a wait in game time would never end. The load test comes
    // after the wait, so even an ad that was ready beforehand waits one second.
    co_await lp::WaitRealtime{1.0};
    if (stuff->ShowWhenLoaded && AwaitedAdLoaded(format, index)) {
      seconds_left = 0;
    } else {
      --seconds_left;
    }
  }
  show(0);
  if (lp::Object* p = stuff->_Timer_Panel.get()) p->set_active(false);
  world().set_time_scale(1.0f);
  // The scale is back already, and the ad or a callback below may set it anew. Still armed, the
  // guard would overwrite that with 1 when the sequence ends.
  restore.disarm();

  if (format == AdFormat::kInterstitial) {
    // Looked up afresh, as the manager may have gone during the waits. An interstitial that is
    // still not ready is passed over silently, whereas a rewarded request goes through
    // RewardedRequest and so reports through _failed.
    AdManager* m = manager();
    if (m && m->holder_can_show(AdFormat::kInterstitial, index)) m->ShowInterstitialAd(index);
  } else {
    RewardedRequest(index, _reward, _failed);
  }
}

// --- the absent second backend -------------------------------------------------

void AdsController::MaxMissing() {
  // Goes through PrintStatus, so with DebugMode off these calls leave no trace at all.
  PrintStatus(kMaxMissingLine, false);
}

// Unlike ShowInterstitialAd_All, this does not turn to the Admob manager: no countdown starts and
// no ad is shown.
void AdsController::ShowInterstitialAd_Loading_All() {
  MaxMissing();
}
// Both callbacks are dropped uncalled, here and in the reward calls below. A caller that waits for
// an answer gets none.
void AdsController::ShowRewardedAd_Loading_All(AdCallback, AdCallback) {
  MaxMissing();
}
void AdsController::ShowRewardedInterstitialAd_Loading_All(int, AdCallback, AdCallback) {
  MaxMissing();
}
void AdsController::ShowBannerAd_Max(int) {
  MaxMissing();
}
void AdsController::HideBannerAd_Max(int) {
  MaxMissing();
}
void AdsController::HideAllBanners_Max() {
  MaxMissing();
}
void AdsController::DestroyBanner_Max(int) {
  MaxMissing();
}
void AdsController::ShowInterstitialAd_Max() {
  MaxMissing();
}
void AdsController::ShowInterstitialAd_Loading_Max() {
  MaxMissing();
}
void AdsController::ShowRewardedAd_Max(AdCallback, AdCallback) {
  MaxMissing();
}
void AdsController::ShowRewardedAd_Loading_Max(AdCallback, AdCallback) {
  MaxMissing();
}
void AdsController::ShowRewardedAd_Loading_Max(int, AdCallback, AdCallback) {
  MaxMissing();
}
void AdsController::ShowRewardedInterstitialAd_Max(AdCallback, AdCallback) {
  MaxMissing();
}
void AdsController::ShowRewardedInterstitialAd_Max(int, AdCallback, AdCallback) {
  MaxMissing();
}
// Does nothing, not even the status line of its neighbours.
void AdsController::ShowDebugger_Max() {}

// --- test hooks ------------------------------------------------------------------

namespace {

// A reward callback that outlives nothing: it does nothing once the facade
// is gone.
AdCallback later(AdsController& facade, void (AdsController::*fn)()) {
  // Holds a reference that can be found empty rather than a bare pointer, since the reward may
  // come long after the request.
  lp::Ref<AdsController> self = shared_self(facade);
  return [self, fn] {
    if (AdsController* f = self.get()) (f->*fn)();
  };
}

}  // namespace

void AdsController::Test_ShowReward_Admob() {
  ShowRewardedAd_Admob(later(*this, &AdsController::Test_Reward));
}
void AdsController::Test_ShowRewardLoading_Admob() {
  ShowRewardedAd_Loading_Admob(later(*this, &AdsController::Test_Reward));
}
void AdsController::Test_ShowRewardInter_Admob() {
  ShowRewardedInterstitialAd_Admob(later(*this, &AdsController::Test_Reward));
}
void AdsController::Test_ShowReward_All() {
  // The empty second callback means a failure goes unreported; RewardedRequest tests for it before
  // calling.
  ShowRewardedAd_All(later(*this, &AdsController::Test_Reward_All), {});
}
void AdsController::Test_ShowRewardedInsterstitialAd_All() {
  ShowRewardedInterstitialAd_All(later(*this, &AdsController::Test_Reward_All), {});
}
// Ends in MaxMissing, so Test_Reward_All is not run from here.
void AdsController::Test_ShowRewardedAd_Loading_All() {
  ShowRewardedAd_Loading_All(later(*this, &AdsController::Test_Reward_All), {});
}
// This hook and the two Max hooks after it exercise just the missing-backend line; Test_Reward_Max
// is passed along but not called.
void AdsController::Test_ShowReward_Max() {
  ShowRewardedAd_Max(later(*this, &AdsController::Test_Reward_Max));
}
void AdsController::Test_ShowRewardedAd_Loading_Max() {
  ShowRewardedAd_Loading_Max(later(*this, &AdsController::Test_Reward_Max), {});
}
void AdsController::Test_ShowRewardedInsterstitialAd_Max() {
  ShowRewardedInterstitialAd_Max(later(*this, &AdsController::Test_Reward_Max));
}
// The reward callbacks grant nothing. Their line shows up with DebugMode on, which is the sign
// that the reward came through.
void AdsController::Test_Reward() {
  PrintStatus("Reward Given", false);
}
void AdsController::Test_Reward_All() {
  PrintStatus("Reward Given All", false);
}
void AdsController::Test_Reward_Max() {
  PrintStatus("Reward Given Max", false);
}

// --- the rest --------------------------------------------------------------------

void AdsController::scenechange() {
  // The facade is marked persistent in awake, so it lives on through this load; a copy that the
  // new scene brings along removes itself there.
  world().load_scene(kMenuScene);
}

// The second argument has no effect: each line is written at info level, and none at all with
// DebugMode off.
void AdsController::PrintStatus(const std::string& _string, bool /*errorLog*/) {
  if (DebugMode) log().info(_string);
}

}  // namespace lplate
