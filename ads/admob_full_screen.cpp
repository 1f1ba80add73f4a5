// AdmobManager: the full-screen formats - interstitial, rewarded and
// rewarded interstitial. Each unit keeps at most one loaded ad in its
// holder, shows it on request and loads a fresh one after each close or
// failure. Showing raises FullScreenAd_Shown; a close or a failure to show
// raises FullScreenAd_Closed. The showing flags (with the app-open one) are
// the only guard against two full-screen ads at once.
//
// The three formats share their steps; where they differ - log lines, the
// order of the steps in the close and failure callbacks, analytics - is
// spelt out per format below.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/admob_manager.h"
#include "ads/admob_manager_inl.h"
#include "platform/sdk/ads/full_screen_ad.h"

namespace lplate {

namespace {

// kOpenedLate: the SDK's queued "opened" arrives after the ad has closed or
// failed to show already; it raises no flag, as nothing is on screen.
enum FullScreenEvent : int { kOpened, kOpenedLate, kClosed, kFailedToShow, kClicked };

// Only a failure carries an error; the other events pass null, which gives an empty text here.
std::string text_of(const lp::AdError* error) {
  return error ? error->description() : std::string();
}

}  // namespace

// --- per-format state ------------------------------------------------------------

std::vector<std::shared_ptr<lp::FullScreenAd>>& AdmobManager::holders(lp::AdKind kind) {
  // Any kind other than the first two falls through to the rewarded interstitial list, so callers
  // must pass one of this file's three formats; the app-open ad lives in `_appOpenAd` and never
  // belongs here. The reference is to the member itself: what callers store or reset through it
  // changes the manager's state.
  return kind == lp::AdKind::kInterstitial ? _interstitialAd
         : kind == lp::AdKind::kRewarded   ? _rewardedAd
                                           : _rewardedInterstitialAd;
}

std::vector<std::string>& AdmobManager::ids(lp::AdKind kind) {
  return kind == lp::AdKind::kInterstitial ? InterstitialAdId
         : kind == lp::AdKind::kRewarded   ? RewardedAdId
                                           : RewardedInterstitialAdId;
}

// Returned by reference so that the shared steps can raise and lower the flag of the right format.
// There is one flag per format, not per unit: it does not tell which index is on screen.
bool& AdmobManager::showing_flag(lp::AdKind kind) {
  return kind == lp::AdKind::kInterstitial ? isShowingInterstitial
         : kind == lp::AdKind::kRewarded   ? isShowingRewarded
                                           : isShowingRewardedInterstitial;
}

// The whole list is returned, as a `std::vector<bool>` element has no plain `bool&` to hand out.
std::vector<bool>& AdmobManager::loading(lp::AdKind kind) {
  return kind == lp::AdKind::kInterstitial ? interstitial_loading_
         : kind == lp::AdKind::kRewarded   ? rewarded_loading_
                                           : rewarded_interstitial_loading_;
}

// Counts the units configured in the scene, not the holders. It can be above 0 while the holders
// are still unbuilt, so a non-empty list does not make an index valid; callers check the index
// against the holders as well.
std::size_t AdmobManager::unit_list_size(lp::AdKind kind) const {
  return kind == lp::AdKind::kInterstitial ? _InterstitialAdUnit.size()
         : kind == lp::AdKind::kRewarded   ? _RewardedAdUnit.size()
                                           : _RewardedInterstitalAdUnit.size();
}

namespace {

// The line for an empty unit list at show time (also destroy, and load for
// the rewarded formats).
const char* empty_list_line(lp::AdKind kind) {
  return kind == lp::AdKind::kInterstitial ? "_InterstitialAdUnit is Null"
         : kind == lp::AdKind::kRewarded   ? "_RewardedAdUnit is Null"
                                           : "_RewardedInterstitalAdUnit is Null";
}

// The line for a unit outside the list at load (and destroy) time.
std::string out_of_bound_line(lp::AdKind kind, const std::string& i) {
  return kind == lp::AdKind::kInterstitial ? "_interstitialAd " + i + " is Out of bound"
         : kind == lp::AdKind::kRewarded   ? "Rewarded Ad " + i + " is Out of bound"
                                           : "_rewardedInterstitialAd " + i + " is Out of bound";
}

}  // namespace

// --- load ----------------------------------------------------------------------------

void AdmobManager::RequestAndLoadInterstitialAd(int index) {
  RequestAndLoad(lp::AdKind::kInterstitial, index);
}

void AdmobManager::RequestAndLoadRewardedAd(int index) {
  RequestAndLoad(lp::AdKind::kRewarded, index);
}

void AdmobManager::RequestAndLoadRewarded_InterstitalAd(int index) {
  RequestAndLoad(lp::AdKind::kRewardedInterstitial, index);
}

// Common load path of the three formats: refuses on low memory, an empty unit list, a bad index,
// missing consent or a load already under way, then empties the holder and asks the SDK for a new
// ad. OnFullScreenLoaded receives the answer. Unlike LoadAppOpenAd, which keeps its old ad until
// the new one arrives, this leaves the unit with nothing to show in the meantime.
void AdmobManager::RequestAndLoad(lp::AdKind kind, int index) {
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  if (unit_list_size(kind) == 0) {
    PrintStatus(empty_list_line(kind), false);
    return;
  }
  auto& held = holders(kind);
  const auto& unit_ids = ids(kind);
  // The sign is tested before the index is cast to an unsigned slot. Until the lists are built
  // both are empty, so even index 0 is refused here. With two units, 1 passes and 2 is refused.
  // The loading list is then indexed by the same slot without a check of its own, so it must be as
  // long as these two.
  if (index < 0 || index >= static_cast<int>(unit_ids.size()) ||
      index >= static_cast<int>(held.size())) {
    PrintStatus(out_of_bound_line(kind, std::to_string(index)), false);
    return;
  }
  if (!MayRequestAds()) return;
  const auto slot = static_cast<std::size_t>(index);
  std::vector<bool>& under_way = loading(kind);
  if (under_way[slot]) {
    // Its answer fills the holder; a second load would only pile up ads.
    PrintStatus(std::string(lp::ad_kind_name(kind)) + " ad " + std::to_string(index) +
                    " is loading already.",
                false);
    return;
  }
  auto& ad = held[slot];
  // Whatever the holder has is dropped, even an ad that could still be shown: calling this for a
  // filled unit gives up its loaded ad.
  if (ad) {
    ad->destroy();
    ad.reset();
  }
  // Marked before the SDK is called, so that an answer finds the mark set and clears it however
  // soon it comes. Set afterwards, it could outlast an immediate answer and block the unit's later
  // loads.
  under_way[slot] = true;
  sdk().load(kind, unit_ids[static_cast<std::size_t>(index)], lp::AdRequest{},
             later("FullScreenAdLoaded",
                   [kind, index](AdmobManager& m, std::shared_ptr<lp::FullScreenAd> loaded,
                                 const lp::AdError* error) {
                     m.OnFullScreenLoaded(kind, index, std::move(loaded), error);
                   }));
}

// Takes the answer to one load: a failure, an empty answer or withdrawn consent leaves the holder
// empty; otherwise the ad goes into its holder and gets its callbacks. No retry is started here,
// so after a failure the unit stays empty until a show or a load request asks again.
void AdmobManager::OnFullScreenLoaded(lp::AdKind kind, int index,
                                      std::shared_ptr<lp::FullScreenAd> ad,
                                      const lp::AdError* error) {
  const std::string i = std::to_string(index);
  // Cleared ahead of all the early returns below; a failed load that left it set would make
  // RequestAndLoad refuse this unit from then on.
  lp::at(loading(kind), index) = false;
  if (error) {
    switch (kind) {
      case lp::AdKind::kInterstitial:
        PrintStatus("Interstitial ad " + i + " failed to load an ad with error : " + text_of(error),
                    false);
        break;
      case lp::AdKind::kRewarded:
        PrintStatus("Rewarded ad failed to load an ad with error : " + text_of(error), false);
        break;
      default:
        PrintStatus("RewardedInterstital ad failed to load with error: " + error->message, false);
        break;
    }
    return;
  }
  if (!ad) {
    switch (kind) {
      case lp::AdKind::kInterstitial:
        PrintStatus("Unexpected error: Interstitial ad  " + i +
                        " load event fired with null ad and null error.",
                    false);
        break;
      case lp::AdKind::kRewarded:
        PrintStatus("Unexpected error: Rewarded load event fired with null ad and null error.",
                    false);
        break;
      default:
        PrintStatus("RewardedInterstital ad failed to load.", false);
        break;
    }
    return;
  }
  if (!MayRequestAds()) {
    // Consent was taken back while the load was under way.
    ad->destroy();
    return;
  }
  // Replace works on its own copy of the pointer, so `ad` is still valid for the callbacks
  // attached below.
  Replace(lp::at(holders(kind), index), ad, showing_flag(kind));
  // The callbacks capture the kind and index, not the ad: an ad owning a closure that owns the ad
  // would never be freed.
  ad->on_paid = later("FullScreenAdPaid", [kind, index](AdmobManager& m, const lp::AdValue& v) {
    m.OnFullScreenPaid(kind, index, v);
  });
  ad->on_clicked = later("FullScreenAdClicked", [kind, index](AdmobManager& m) {
    m.OnFullScreenEvent(kind, index, kClicked, nullptr);
  });
  // The SDK's events of one ad may come in any order: once it has closed or
  // failed to show, its "opened" is news of the past.
  auto over = std::make_shared<bool>(false);
  // The three closures share one `over` through the pointer, so a close seen by one is known to
  // the others. Each loaded ad gets its own, starting at false, so an earlier ad's close does not
  // affect it.
  ad->on_opened = later("FullScreenAdOpened", [kind, index, over](AdmobManager& m) {
    m.OnFullScreenEvent(kind, index, *over ? kOpenedLate : kOpened, nullptr);
  });
  ad->on_closed = later("FullScreenAdClosed", [kind, index, over](AdmobManager& m) {
    *over = true;
    m.OnFullScreenEvent(kind, index, kClosed, nullptr);
  });
  // The error is passed on as a pointer to the callback's argument, good only during the call;
  // OnFullScreenEvent must not keep it.
  ad->on_failed_to_show =
      later("FullScreenAdFailedToShow", [kind, index, over](AdmobManager& m, const lp::AdError& e) {
        *over = true;
        m.OnFullScreenEvent(kind, index, kFailedToShow, &e);
      });
}

// Puts a new ad into a holder and destroys the old one unless it may be the ad on screen.
void AdmobManager::Replace(std::shared_ptr<lp::FullScreenAd>& held,
                           std::shared_ptr<lp::FullScreenAd> ad, bool showing) {
  // With `showing` true and can_show() false, the old ad is taken to be the one on screen and only
  // this reference is dropped. With `showing` true but can_show() true, the flag stands for
  // another unit's ad, so the waiting one is destroyed. This matters mostly for the app-open ad,
  // as RequestAndLoad has already emptied its holder.
  if (held && held != ad && !(showing && !held->can_show())) held->destroy();
  held = std::move(ad);
}

// --- show ----------------------------------------------------------------------------

void AdmobManager::ShowInterstitialAd(int index) {
  // Interstitials have no callbacks: a caller learns of a refusal only from the log.
  Show(lp::AdKind::kInterstitial, index, {}, {});
}

void AdmobManager::ShowRewardedAd(int index, AdCallback _reward, AdCallback _failed) {
  Show(lp::AdKind::kRewarded, index, _reward, _failed);
}

void AdmobManager::ShowRewardedInterstitalAd(int index, AdCallback _reward, AdCallback _failed) {
  Show(lp::AdKind::kRewardedInterstitial, index, _reward, _failed);
}

// Common show path. The checks run from the general to the unit's own, and the first that fails
// ends the call. `_failed` runs in two cases: consent is missing, or a valid unit has no ad ready.
// The other refusals only write a line.
void AdmobManager::Show(lp::AdKind kind, int index, const AdCallback& _reward,
                        const AdCallback& _failed) {
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  if (unit_list_size(kind) == 0) {
    PrintStatus(empty_list_line(kind), false);
    return;
  }
  if (AnyFullScreenAdShowing()) {
    PrintStatus("AnyFullScreenAdShowing == true", false);
    return;
  }
  if (!MayRequestAds()) {
    // Consent taken back after the load: what was loaded is not shown.
    if (_failed) _failed();
    return;
  }
  // Interstitials keep their pace; a rewarded ad is the player's own choice
  // and never waits. The ad stays in its holder for later.
  if (kind == lp::AdKind::kInterstitial && FullScreenAdResting()) {
    PrintStatus("A full-screen ad closed less than " +
                    std::to_string(SecondsBetweenFullScreenAds()) + " s ago: no interstitial.",
                false);
    return;
  }
  const std::string i = std::to_string(index);
  auto& held = holders(kind);
  if (index < 0 || index >= static_cast<int>(held.size())) {
    // Refused whole: no _failed, no load.
    PrintStatus(kind == lp::AdKind::kInterstitial ? "Interstitial Ad " + i + " is Out of bound"
                : kind == lp::AdKind::kRewarded
                    ? "Rewarded Ad " + i + " is Out of bound"
                    : "Rewarded_Interstitalad is not ready yet, failed.",
                false);
    return;
  }
  const auto slot = static_cast<std::size_t>(index);
  // A copy of the pointer, not a reference into the list, keeps the ad alive through show() even
  // if the holder is emptied meanwhile.
  const std::shared_ptr<lp::FullScreenAd> ad = held[slot];
  if (ad && ad->can_show()) {
    if (kind == lp::AdKind::kInterstitial) {
      ad->show();
    } else {
      // `_reward` is captured by value because the reward comes after this call has returned and
      // the caller's callback object is gone. It arrives apart from the close event.
      ad->show(later("Reward", [_reward](AdmobManager&, const lp::Reward&) {
        if (_reward) _reward();
      }));
    }
    // Raised without waiting for the SDK's opened event, so that another show asked for in between
    // is refused. The closed or failed-to-show event lowers it.
    showing_flag(kind) = true;
    // Raised after the flag, so a listener that asks for a banner or another ad already finds a
    // full-screen ad showing.
    FullScreenAd_Shown.raise();
    if (kind == lp::AdKind::kRewardedInterstitial) {
      const std::string& id = RewardedInterstitialAdId[slot];
      AdEvent(lp::AdAction::kShow, lp::AdType::kRewardedVideo, "ADMOB",
              " RewardedInterstitialAdId " + id);
      LogFirebaseEvent("Ad Action = Show", ", Ad Type = RewardedInterstitial ",
                       ", RewardedInterstitial Ad Id = " + id);
    }
    return;
  }
  if (kind == lp::AdKind::kInterstitial) {
    RequestAndLoadInterstitialAd(index);
    PrintStatus("Interstitial ad " + i + " is not ready yet.", false);
    return;
  }
  // The caller is told before the reload starts. If `_failed` itself asks for this unit's load,
  // the request below finds it under way and only logs that.
  if (_failed) _failed();
  RequestAndLoad(kind, index);
}

// --- destroy -------------------------------------------------------------------------

void AdmobManager::DestroyInterstitialAd(int index) {
  Destroy(lp::AdKind::kInterstitial, index);
}

void AdmobManager::DestroyRewardedlAd(int index) {
  Destroy(lp::AdKind::kRewarded, index);
}

void AdmobManager::DestroyRewarded_InterstitalAd(int index) {
  Destroy(lp::AdKind::kRewardedInterstitial, index);
}

// Empties the holder but leaves the loading mark and the showing flag alone. A load under way is
// not cancelled, and its answer fills the holder again.
void AdmobManager::Destroy(lp::AdKind kind, int index) {
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  if (unit_list_size(kind) == 0) {
    PrintStatus(empty_list_line(kind), false);
    return;
  }
  auto& held = holders(kind);
  if (index < 0 || index >= static_cast<int>(held.size())) {
    PrintStatus(out_of_bound_line(kind, std::to_string(index)), false);
    return;
  }
  auto& ad = held[static_cast<std::size_t>(index)];
  if (ad) {
    ad->destroy();
    ad.reset();
  }
}

// --- the ads' callbacks ------------------------------------------------------------------

void AdmobManager::OnFullScreenEvent(lp::AdKind kind, int index, int event,
                                     const lp::AdError* error) {
  const std::string i = std::to_string(index);
  bool& showing = showing_flag(kind);
  switch (kind) {
    case lp::AdKind::kInterstitial:
      switch (event) {
        case kOpened:
          showing = true;
          AdEvent(lp::AdAction::kShow, lp::AdType::kInterstitial, "Admob", "<InterStitial>");
          break;
        // The show is still reported, but the flag stays down: no further close would come to
        // lower it, and later full-screen ads would be refused.
        case kOpenedLate:
          AdEvent(lp::AdAction::kShow, lp::AdType::kInterstitial, "Admob", "<InterStitial>");
          break;
        case kClosed:
          // Records the time of the close, from which AppOpenWelcome counts its 30 s: after a
          // close at 100 s, a return at 120 s shows no app-open ad, while at 130 s this rule no
          // longer holds it back. A failure to show records nothing, as no ad was up.
          OnFullScreenClosed();
          // The next one is asked for before the flag goes down.
          RequestAndLoadInterstitialAd(index);
          PrintStatus("Interstitial ad " + i + " full screen content closed. ", false);
          showing = false;
          // The flag is down by now, so listeners no longer see this ad as showing.
          FullScreenAd_Closed.raise();
          break;
        case kFailedToShow:
          RequestAndLoadInterstitialAd(index);
          PrintStatus("Interstitial ad " + i +
                          " failed to open full screen content with error : " + text_of(error),
                      false);
          showing = false;
          FullScreenAd_Closed.raise();
          break;
        case kClicked:
          // Records the tap; if the app goes to the background within 5 s, OnAppStateChanged takes
          // it as a trip to the ad's page and the return shows no app-open ad.
          OnAdClicked();
          PrintStatus("Interstitial ad " + i + "was clicked.", false);
          break;
      }
      break;
    case lp::AdKind::kRewarded:
    case lp::AdKind::kRewardedInterstitial: {
      const bool rewarded = kind == lp::AdKind::kRewarded;
      const std::string name = rewarded ? "Rewarded ad" : "Rewarded interstitial ad";
      const std::string placement = rewarded ? "<RewardedAd>" : "<Rewarded_InterstitialAd>";
      switch (event) {
        case kOpened:
        case kOpenedLate:
          // Both events log and report the show, but only a timely one touches the flag.
          if (event == kOpened) showing = true;
          PrintStatus(name + " full screen content opened.", false);
          AdEvent(lp::AdAction::kShow, lp::AdType::kRewardedVideo, "Admob", placement);
          break;
        case kClosed:
          OnFullScreenClosed();
          // Sent on every close, whether or not the reward was earned.
          showing = false;
          // Unlike for interstitials, listeners run before the reload, so they run before
          // RequestAndLoad has cleared the used ad from its holder.
          FullScreenAd_Closed.raise();
          RequestAndLoad(kind, index);
          PrintStatus(name + " full screen content closed.", false);
          AdEvent(lp::AdAction::kRewardReceived, lp::AdType::kRewardedVideo, "Admob", placement);
          break;
        case kFailedToShow:
          showing = false;
          FullScreenAd_Closed.raise();
          RequestAndLoad(kind, index);
          PrintStatus(name + " failed to open full screen content with error : " + text_of(error),
                      false);
          break;
        case kClicked:
          OnAdClicked();
          PrintStatus(name + " was clicked.", false);
          break;
      }
      break;
    }
    default:
      break;
  }
}

// Reports an ad's revenue twice, as a business event with the whole value and as a text line for
// analytics. The unit id is looked up by index when the payment arrives.
void AdmobManager::OnFullScreenPaid(lp::AdKind kind, int index, const lp::AdValue& value) {
  const std::string& id = lp::at(ids(kind), index);
  const char* item_type = kind == lp::AdKind::kInterstitial ? "InterStitial ad id"
                          : kind == lp::AdKind::kRewarded   ? "Rewarded"
                                                            : "RewardedInterstital ";
  const char* label = kind == lp::AdKind::kInterstitial
                          ? ", Formate = Interstitial, Interstitial Ad Id = "
                      : kind == lp::AdKind::kRewarded
                          ? ", Formate = Rewarded video, Rewarded Ad Id = "
                          : ", Formate = RewardedInterstitial, RewardedInterstitial Ad Id = ";
  BusinessEvent(value, item_type, id);
  // The amount is written in micros, millionths of the currency unit: 0.0125 appears as 12500.
  LogFirebaseEvent(
      "adValue.CurrencyCode = " + value.currency_code,
      ", adValue.Value = " + std::to_string(static_cast<std::int32_t>(value.value_micros)),
      label + id);
}

}  // namespace lplate
