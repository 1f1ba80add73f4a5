// AdmobManager: the app-open ad. At most one is held; it is loaded as soon
// as the ads SDK has started, lives for TIMEOUT (4 h of the local clock),
// is shown when the app returns to the foreground (and, optionally, once
// while the start-up window is open) and is replaced after every show. A
// return from the page of an ad the player tapped shows none, nor one within
// 30 s of a full-screen ad closing or of the last app-open ad, nor within the
// pace of full-screen ads (SecondsBetweenFullScreenAds, usually 60 s) after
// the last close.
#include <memory>
#include <string>
#include <utility>

#include "ads/admob_manager.h"
#include "ads/admob_manager_inl.h"
#include "ads/ads_controller.h"
#include "platform/device/device.h"
#include "platform/engine/object.h"
#include "platform/sdk/ads/full_screen_ad.h"

namespace lplate {

namespace {

void show_backdrop() {
  const auto& facade = AdsController::Instance;
  if (facade && facade->alive()) facade->BlackBackgroundImage->set_active(true);
}

}  // namespace

LocalDateTime AdmobManager::local_now() const {
  return LocalDateTime::from(world().service<lp::Device>().clock().now());
}

void AdmobManager::LoadAppOpenAd() {
  PrintStatus("Loading app open ad.", false);
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  if (!CanShowAppOpen) {
    PrintStatus("CanShowAppOpen =false", false);
    return;
  }
  if (!MayRequestAds()) return;
  if (app_open_loading_) {
    PrintStatus("App open ad is loading already.", false);
    return;
  }
  // The held ad stays until the answer replaces it.
  app_open_loading_ = true;
  sdk().load(lp::AdKind::kAppOpen, _AppOpenAdId, lp::AdRequest{},
             later("AppOpenAdLoaded",
                   [](AdmobManager& m, std::shared_ptr<lp::FullScreenAd> ad,
                      const lp::AdError* error) { m.OnAppOpenLoaded(std::move(ad), error); }));
}

void AdmobManager::OnAppOpenLoaded(std::shared_ptr<lp::FullScreenAd> ad, const lp::AdError* error) {
  app_open_loading_ = false;
  if (error) {
    PrintStatus("App open ad failed to load an ad with error : " + error->description(), false);
    return;
  }
  if (!ad) {
    PrintStatus("Unexpected error: App open ad load event fired with  null ad and null error.",
                false);
    return;
  }
  if (!MayRequestAds()) {
    // Consent was taken back while the load was under way.
    ad->destroy();
    return;
  }
  PrintStatus("App open ad loaded ", false);
  Replace(_appOpenAd, ad, isShowingAppopen);
  _expireTime = local_now() + TIMEOUT;
  RegisterEventHandlers(ad);
  if (CanShowAppOpenAtStartup) {
    ShowAppOpenAdIfAvailable();
    CanShowAppOpenAtStartup = false;  // one start-up show at most
  }
}

void AdmobManager::ShowAppOpenAdIfAvailable() {
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  if (!CanShowAppOpen) {
    PrintStatus("CanShowAppOpen =false", false);
    return;
  }
  if (AnyFullScreenAdShowing_Admob()) {
    PrintStatus("AnyFullScreenAdShowing == true", false);
    return;
  }
  if (!MayRequestAds()) return;
  // The pace of full-screen ads holds for the start-up show too.
  if (FullScreenAdResting()) {
    PrintStatus("A full-screen ad closed less than " +
                    std::to_string(SecondsBetweenFullScreenAds()) + " s ago: no app open ad.",
                false);
    return;
  }
  const LocalDateTime now = local_now();
  if (now > _expireTime) {
    // Too old (or never loaded, while the expiry is still the minimum):
    // replaced, not shown.
    DestroyAppOpenAd();
    PrintStatus("DateTime.Now > _expireTime ", false);
    LoadAppOpenAd();
    return;
  }
  if (_appOpenAd && _appOpenAd->can_show() && now < _expireTime) {
    show_backdrop();
    // Set before the SDK opens it, so that a second return to the
    // foreground or another format's show meanwhile is refused.
    isShowingAppopen = true;
    last_app_open_shown_ = real_now();
    FullScreenAd_Shown.raise();
    start_sequence(AppOpenAdShow_Co(), "AppOpenAdShow_Co");
    PrintStatus("Showing app open ad.", false);
    return;
  }
  isShowingAppopen = false;
  LoadAppOpenAd();
  PrintStatus("App open ad is not ready yet.", false);
}

lp::Sequence AdmobManager::AppOpenAdShow_Co() {
  co_await lp::WaitRealtime{0.3};
  if (!_appOpenAd || !_appOpenAd->can_show()) {
    // The ad went (destroyed or used) during the wait: end the show as a
    // failed one, so that the banners come back and nothing stays blocked.
    isShowingAppopen = false;
    FullScreenAd_Closed.raise();
    LoadAppOpenAd();
    PrintStatus("App open ad failed to open full screen content with error : ", false);
    co_return;
  }
  _appOpenAd->show();
}

void AdmobManager::CancelAppOpenShow() {
  if (!sequence_running("AppOpenAdShow_Co")) return;
  // Decided, but the app left within the 0.3 s: the next return decides
  // afresh. The banners and the backdrop go back as after a failed show.
  stop_sequence("AppOpenAdShow_Co");
  isShowingAppopen = false;
  FullScreenAd_Closed.raise();
  PrintStatus("The app left before the app open ad came up: not shown.", false);
}

void AdmobManager::DestroyAppOpenAd() {
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  if (!_appOpenAd) return;
  PrintStatus("Destroying app open ad.", false);
  _appOpenAd->destroy();
  _appOpenAd.reset();
}

void AdmobManager::OnAppStateChanged(lp::AppState state) {
  if (lowRam) {
    PrintStatus("LowRAM", false);
    return;
  }
  PrintStatus("App State changed to : " + std::string(lp::app_state_name(state)), false);
  if (state == lp::AppState::kBackground) {
    // Within a few seconds of a tap on an ad: the ad's page takes over.
    constexpr lp::Ticks kToAdPage = 5 * lp::kTicksPerSecond;
    away_on_ad_page_ = last_click_ && real_now() - *last_click_ <= kToAdPage;
    if (away_on_ad_page_) last_click_.reset();  // one tap, one trip to its page
    CancelAppOpenShow();
    return;
  }
  if (AppOpenWelcome()) ShowAppOpenAdIfAvailable();
}

bool AdmobManager::AppOpenWelcome() {
  // Usual value: half a minute between full-screen ads, as ad networks ask.
  constexpr lp::Ticks kRest = 30 * lp::kTicksPerSecond;
  const lp::Ticks now = real_now();
  if (std::exchange(away_on_ad_page_, false)) {
    PrintStatus("Back from an ad's page: no app open ad.", false);
    return false;
  }
  const auto recent = [&](const std::optional<lp::Ticks>& t) { return t && now - *t < kRest; };
  if (recent(last_full_screen_closed_) || recent(last_app_open_shown_)) {
    PrintStatus("A full-screen ad was up less than 30 s ago: no app open ad.", false);
    return false;
  }
  return true;
}

void AdmobManager::OnAdClicked() {
  last_click_ = real_now();
}

void AdmobManager::OnFullScreenClosed() {
  last_full_screen_closed_ = real_now();
}

void AdmobManager::RegisterEventHandlers(const std::shared_ptr<lp::FullScreenAd>& ad) {
  ad->on_paid = later("AppOpenAdPaid", [](AdmobManager& m, const lp::AdValue& value) {
    m.BusinessEvent(value, "AppOpen ", m._AppOpenAdId);
    m.LogFirebaseEvent(
        "adValue.CurrencyCode = " + value.currency_code,
        ", adValue.Value = " + std::to_string(static_cast<std::int32_t>(value.value_micros)),
        ", Formate = AppOpen, _AppOpen AdId = " + m._AppOpenAdId);
  });
  ad->on_impression = later("AppOpenAdImpression", [](AdmobManager& m) {
    m.PrintStatus("App open ad recorded an impression.", false);
  });
  ad->on_clicked = later("AppOpenAdClicked", [](AdmobManager& m) {
    m.OnAdClicked();
    m.PrintStatus("App open ad was clicked.", false);
  });
  // The SDK's events may come in any order: an "opened" that arrives once
  // the ad has closed or failed to show raises nothing again.
  auto over = std::make_shared<bool>(false);
  ad->on_opened = later("AppOpenAdOpened", [over](AdmobManager& m) {
    if (!*over) {
      m.isShowingAppopen = true;
      show_backdrop();
    }
    m.PrintStatus("App open ad full screen content opened.", false);
  });
  ad->on_closed = later("AppOpenAdClosed", [over](AdmobManager& m) {
    *over = true;
    m.OnFullScreenClosed();
    m.isShowingAppopen = false;
    m.FullScreenAd_Closed.raise();
    m.LoadAppOpenAd();
    m.PrintStatus("App open ad full screen content closed.", false);
  });
  ad->on_failed_to_show =
      later("AppOpenAdFailedToShow", [over](AdmobManager& m, const lp::AdError& error) {
        *over = true;
        m.isShowingAppopen = false;
        m.FullScreenAd_Closed.raise();
        m.LoadAppOpenAd();
        m.PrintStatus(
            "App open ad failed to open full screen content with error : " + error.description(),
            false);
      });
}

}  // namespace lplate
