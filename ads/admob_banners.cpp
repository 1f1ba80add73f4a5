// AdmobManager: the banner slots. Each slot is one banner view of its own
// ad unit, size and position, loaded on its first show and kept for later
// shows; every showing slot steps aside while a full-screen ad is up and
// comes back 0.5 s of real time after it closes, unless the game has hidden
// or destroyed it meanwhile. A slot has one load in flight at most: a show
// while it loads only wants it again. A slot whose load failed loads again
// once its back-off (1 s, doubling to a minute) has run out: on its own while
// it is wanted, else on its next show.
//
// Per slot: view V, loaded L (_bannerLoaded), wanted on screen S
// (_bannerShowing), remembered for after a full-screen ad R
// (_bannerShowingForAllADs). S and R are never both true once an
// operation ends; S implies V; L implies V.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/admob_manager.h"
#include "ads/admob_manager_inl.h"
#include "platform/sdk/ads/banner_view.h"

namespace lplate {

namespace {

std::string bool_text(bool b) {
  return b ? "True" : "False";
}

// The wait before a failed slot loads again: 1 s after the first failure,
// doubling with each failure in a row, at most a minute.
lp::Ticks BannerBackoff(int failures) {
  constexpr int kLongest = 60;
  int seconds = 1;
  for (int i = 1; i < failures && seconds < kLongest; ++i) seconds *= 2;
  return lp::kTicksPerSecond * std::min(seconds, kLongest);
}

}  // namespace

bool AdmobManager::CanShowBanner(int index) {
  PrintStatus("_Banner Show called", false);
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return false;
  }
  if (_BannerAdUnit.empty()) {
    PrintStatus("_BannerAdUnit is Null", false);
    return false;
  }
  const std::string i = std::to_string(index);
  if (index < 0 || index >= static_cast<int>(_bannerViews.size())) {
    PrintStatus("_bannerViews " + i + " is Out of bound", false);
    return false;
  }
  const auto slot = static_cast<std::size_t>(index);
  if (trimmed_id(_BannerAdId[slot]).empty()) {
    PrintStatus("_BannerAdId is IsNullOrWhiteSpace", false);
    return false;
  }
  // Wanted, but its load failed: a show asks for the load again.
  if (_bannerShowing[slot] && !banner_failed_[slot]) {
    PrintStatus("_bannerShowing true _bannerShowing[index] is " + bool_text(true), false);
    return false;
  }
  if (_bannerShowingForAllADs[slot]) {
    PrintStatus("_bannerShowingForAllADs true_bannerShowingForAllADs[index] is " + bool_text(true),
                false);
    return false;
  }
  PrintStatus("_bannerViews " + i + " CanShowBanner is returned true", false);
  return true;
}

bool AdmobManager::CanHideBanner(int index) {
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return false;
  }
  if (_BannerAdUnit.empty()) {
    PrintStatus("_BannerAdUnit is Null", false);
    return false;
  }
  const std::string i = std::to_string(index);
  if (index < 0 || index >= static_cast<int>(_bannerViews.size())) {
    PrintStatus("_bannerViews " + i + " is Out of bound", false);
    return false;
  }
  const auto slot = static_cast<std::size_t>(index);
  if (trimmed_id(_BannerAdId[slot]).empty()) {
    PrintStatus("_BannerAdId is IsNullOrWhiteSpace", false);
    return false;
  }
  if (_bannerShowing[slot]) {
    PrintStatus("_bannerViews " + i + " CanHideBanner is returned true", false);
    return true;
  }
  PrintStatus("_bannerShowing false _bannerShowing[index] is " + bool_text(false), false);
  return false;
}

void AdmobManager::Show_BannerAd(int index) {
  if (!CanShowBanner(index)) {
    PrintStatus("CanShowBanner", false);
    return;
  }
  const auto slot = static_cast<std::size_t>(index);
  if (AnyFullScreenAdShowing()) {
    // A full-screen ad is up, or decided and on its way (the app-open ad's
    // 0.3 s): the slot waits with those put aside for it.
    _bannerShowingForAllADs[slot] = true;
    PrintStatus("_bannerViews " + std::to_string(index) + " waits for the full-screen ad", false);
    return;
  }
  if (!MayRequestAds()) return;
  const auto& view = _bannerViews[slot];
  if (view && _bannerLoaded[slot]) {
    view->show();
    _bannerShowing[slot] = true;
    // Shown again from the slot's loaded view: the first appearance after a
    // load reports nothing here.
    const std::string& id = _BannerAdId[slot];
    AdEvent(lp::AdAction::kShow, lp::AdType::kBanner, "ADMOB", " _BannerAdId " + id);
    LogFirebaseEvent("Ad Action = Show", ", Ad Type = Banner ",
                     ", Formate = Banner, Banner Ad Id = " + id);
    return;
  }
  _bannerShowing[slot] = true;
  if (banner_failed_[slot] && real_now() < banner_retry_at_[slot]) {
    // Too soon after a failed load: the load waits for the back-off, while
    // the slot stays wanted.
    RetryBannerLater(index);
    return;
  }
  LoadAndShow_BannerAd(index);
}

lp::Sequence AdmobManager::RetryBanner(int index) {
  const auto slot = static_cast<std::size_t>(index);
  // A failure meanwhile (destroyed, shown and failed again) sets a later time.
  while (real_now() < banner_retry_at_[slot]) {
    co_await lp::WaitRealtime{lp::to_seconds(banner_retry_at_[slot] - real_now())};
  }
  // Hidden or destroyed meanwhile: nobody wants it any more.
  if (_bannerShowing[slot] && banner_failed_[slot]) LoadAndShow_BannerAd(index);
}

void AdmobManager::LoadAndShow_BannerAd(int index) {
  PrintStatus("_Banner LoadAndShow called ", false);
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  const std::string i = std::to_string(index);
  if (_BannerAdUnit.empty()) {
    PrintStatus("_BannerAdUnit " + i + " is Null", false);
    return;
  }
  if (index < 0 || index >= static_cast<int>(_bannerViews.size())) {
    PrintStatus("Index for _bannerViews " + i + " is Out of Bound", false);
    return;
  }
  if (!MayRequestAds()) return;
  const auto slot = static_cast<std::size_t>(index);
  if (banner_loading_[slot]) {
    // Its answer puts the view on screen, or off it again if the slot is
    // unwanted by then; a new load would throw it away.
    _bannerShowing[slot] = true;
    PrintStatus("_bannerViews " + i + " is loading already.", false);
    return;
  }
  if (_bannerViews[slot]) {
    Destroy_BannerAd(index);
    // The view is gone by now, so nothing stands between the brackets.
    PrintStatus("Destroying _bannerViews [] is not null", false);
  }
  _bannerAd& unit = *_BannerAdUnit[slot];
  _bannerViews[slot] =
      sdk().create_banner_view(_BannerAdId[slot], unit._AdSize(), unit._AdPosition, index);
  _bannerShowing[slot] = true;
  banner_failed_[slot] = false;
  banner_loading_[slot] = true;
  RegisterBannerEvents(index);
  lp::AdRequest request;
  if (unit.adSize == BannerAdSize::collapsible) {
    request.add_extra("collapsible", "bottom");
    request.add_extra("collapsible_request_id", _BannerAdId[slot]);
  }
  // The SDK puts the view on screen when it loads.
  _bannerViews[slot]->load(request);
}

void AdmobManager::RegisterBannerEvents(int index) {
  lp::BannerView& view = *_bannerViews[static_cast<std::size_t>(index)];
  const std::string i = std::to_string(index);
  // Each callback acts on its slot only while the slot still holds this
  // view: a view replaced or destroyed meanwhile has nothing more to say.
  std::weak_ptr<lp::BannerView> own = _bannerViews[static_cast<std::size_t>(index)];
  auto mine = [own, index](const AdmobManager& m) {
    const auto slot = static_cast<std::size_t>(index);
    return slot < m._bannerViews.size() && m._bannerViews[slot] == own.lock();
  };

  view.on_loaded = later("BannerLoaded", [mine, index](AdmobManager& m) {
    if (!mine(m)) return;
    const auto slot = static_cast<std::size_t>(index);
    m._bannerLoaded[slot] = true;
    m.banner_loading_[slot] = false;
    m.banner_failures_[slot] = 0;
    // Hidden while it was loading: it stays hidden.
    if (!m._bannerShowing[slot]) m._bannerViews[slot]->hide();
  });
  view.on_load_failed =
      later("BannerLoadFailed", [mine, index](AdmobManager& m, const lp::AdError& error) {
        if (mine(m)) m.OnBannerLoadFailed(index, error);
      });
  view.on_paid = later("BannerPaid", [mine, index](AdmobManager& m, const lp::AdValue& value) {
    if (!mine(m)) return;
    const std::string& id = m._BannerAdId[static_cast<std::size_t>(index)];
    m.BusinessEvent(value, "Banner", id);
    m.LogFirebaseEvent(
        "adValue.CurrencyCode = " + value.currency_code,
        ", adValue.Value = " + std::to_string(static_cast<std::int32_t>(value.value_micros)),
        ", Formate = Banner, Banner Ad Id = " + id);
  });
  view.on_impression = [] {};
  view.on_clicked = later("BannerClicked", [i](AdmobManager& m) {
    m.OnAdClicked();
    m.PrintStatus("_bannerViews " + i + " Banner ad recorded a click.", false);
  });
  view.on_opened = later("BannerOpened", [i](AdmobManager& m) {
    m.PrintStatus("_bannerViews " + i + " Banner view full screen content opened.", false);
  });
  view.on_closed = later("BannerClosed", [i](AdmobManager& m) {
    m.PrintStatus("_bannerViews " + i + " Banner view full screen content closed.", false);
  });
}

void AdmobManager::OnBannerLoadFailed(int index, const lp::AdError& error) {
  const auto slot = static_cast<std::size_t>(index);
  _bannerLoaded[slot] = false;
  banner_loading_[slot] = false;
  banner_failed_[slot] = true;
  banner_retry_at_[slot] = real_now() + BannerBackoff(++banner_failures_[slot]);
  PrintStatus("_bannerViews " + std::to_string(index) +
                  " Banner ad failed to load with error: " + error.message,
              false);
  // Wanted still: it loads again when the back-off has run out, without
  // waiting for the game to ask for it again.
  if (_bannerShowing[slot]) RetryBannerLater(index);
}

void AdmobManager::RetryBannerLater(int index) {
  const auto slot = static_cast<std::size_t>(index);
  const std::string name = "RetryBanner" + std::to_string(index);
  if (!sequence_running(name)) start_sequence(RetryBanner(index), name);
  char wait[32];
  std::snprintf(wait, sizeof wait, "%.1f", lp::to_seconds(banner_retry_at_[slot] - real_now()));
  PrintStatus("_bannerViews " + std::to_string(index) + " loads again in " + wait + " s", false);
}

void AdmobManager::Hide_BannerAd(int index) {
  PrintStatus("_Banner Hide called", false);
  // A slot put aside for a full-screen ad is hidden already; the game's hide
  // still counts: the slot stays hidden when the ad closes.
  if (index >= 0 && index < static_cast<int>(_bannerShowingForAllADs.size()) &&
      _bannerShowingForAllADs[static_cast<std::size_t>(index)]) {
    _bannerShowingForAllADs[static_cast<std::size_t>(index)] = false;
    PrintStatus("_bannerShowingForAllADs[" + std::to_string(index) + "] is " + bool_text(false),
                false);
    return;
  }
  if (CanHideBanner(index)) {
    const auto slot = static_cast<std::size_t>(index);
    _bannerShowing[slot] = false;
    _bannerShowingForAllADs[slot] = false;
    PrintStatus("_bannerShowing[" + std::to_string(index) + "] is " + bool_text(false), false);
    _bannerViews[slot]->hide();
  } else {
    // The gate is asked again for the line, so its reason shows twice.
    PrintStatus(
        "CanHideBanner[" + std::to_string(index) + "] is " + bool_text(CanHideBanner(index)),
        false);
  }
}

void AdmobManager::Hide_BannerAdForADs(int index) {
  PrintStatus("_Banner Hide called", false);
  if (CanHideBanner(index)) {
    const auto slot = static_cast<std::size_t>(index);
    _bannerShowing[slot] = false;  // R stays as the caller set it
    _bannerViews[slot]->hide();
  } else {
    PrintStatus("CanHideBanner " + std::to_string(index) + " is " + bool_text(false), false);
  }
}

void AdmobManager::HideActiveBanners() {
  PrintStatus("HideActiveBanners", false);
  // A full-screen ad within 0.5 s of another one's close: the pending
  // restore is dropped, and the slots it would bring back stay remembered.
  stop_sequence("ShowActiveBanners_Co");
  if (!lists_built()) {
    PrintStatus("_BannerAdId is null", false);
    return;
  }
  for (std::size_t i = 0; i < _bannerShowing.size(); ++i) {
    if (!_bannerShowing[i]) continue;
    _bannerShowingForAllADs[i] = true;
    Hide_BannerAdForADs(static_cast<int>(i));
  }
}

void AdmobManager::ShowActiveBanners() {
  start_sequence(ShowActiveBanners_Co(), "ShowActiveBanners_Co");
}

lp::Sequence AdmobManager::ShowActiveBanners_Co() {
  co_await lp::WaitRealtime{0.5};
  if (AnyFullScreenAdShowing()) {
    PrintStatus("AnyFullScreenAdShowing returned False, means Full Screen Already Active", false);
    co_return;
  }
  for (std::size_t i = 0; i < _bannerShowingForAllADs.size(); ++i) {
    if (!_bannerShowingForAllADs[i]) continue;
    _bannerShowingForAllADs[i] = false;
    Show_BannerAd(static_cast<int>(i));
  }
}

void AdmobManager::Destroy_BannerAd(int index) {
  PrintStatus("_Banner Destroy Called", false);
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  const std::string i = std::to_string(index);
  if (_BannerAdUnit.empty()) {
    PrintStatus("_BannerAdUnit " + i + " is Null", false);
    return;
  }
  if (index < 0 || index >= static_cast<int>(_bannerViews.size())) {
    PrintStatus("_bannerViews " + i + " is Out of bound", false);
    return;
  }
  const auto slot = static_cast<std::size_t>(index);
  if (_bannerViews[slot]) _bannerViews[slot]->destroy();
  _bannerViews[slot].reset();
  _bannerLoaded[slot] = false;
  _bannerShowing[slot] = false;
  _bannerShowingForAllADs[slot] = false;
  banner_failed_[slot] = false;
  banner_loading_[slot] = false;
}

}  // namespace lplate
