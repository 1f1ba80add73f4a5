/*
 * Takes an ad through show, reward and close. Opened, impression, paid and show failures are
 * posted to the core's queue, while the reward and the close are raised inside the call that
 * causes them. The core holds the ad while it is on screen, so methods that take it down first
 * keep a reference to themselves.
 */
#include "platform/sdk/ads/full_screen_ad.h"

#include <utility>

#include "platform/sdk/ads/src/ads_core.h"

namespace lp {

FullScreenAd::FullScreenAd(Key, std::weak_ptr<AdsCore> core, AdKind kind, std::string ad_unit_id,
                           int number)
    : core_(std::move(core)), kind_(kind), ad_unit_id_(std::move(ad_unit_id)), number_(number) {}

template <class... A>
void FullScreenAd::raise(std::function<void(A...)> FullScreenAd::*callback,
                         std::type_identity_t<A>... args) {
  // Tested at each raise, so a callback that destroys the ad silences the rest of a posted group.
  if (destroyed_) return;
  raise_callback(this->*callback, args...);
}

void FullScreenAd::show() {
  show(RewardCallback{});
}

void FullScreenAd::show(RewardCallback on_reward) {
  auto core = core_.lock();
  if (!core || destroyed_) return;
  std::optional<AdError> error;
  if (shown_) {
    error = AdError{AdError::kAdReused, "The ad has already been shown.", "lplate.ads"};
  } else if (core->full_screen()) {
    error = AdError{AdError::kAnotherAdShowing, "Another full-screen ad is showing.", "lplate.ads"};
  } else if (core->app_state() == AppState::kBackground) {
    error =
        AdError{AdError::kAppNotInForeground, "The app is not in the foreground.", "lplate.ads"};
  } else if (core->sim.show_fail) {
    error = AdError{AdError::kShowFailed, "The ad could not be shown.", "lplate.ads"};
  }
  auto self = shared_from_this();
  // A failure leaves shown_ as it was, so an ad refused because the app was in the background,
  // say, can be shown later.
  if (error) {
    core->post_now([self, e = *error] { self->raise(&FullScreenAd::on_failed_to_show, e); });
    return;
  }
  shown_ = true;
  on_reward_ = std::move(on_reward);
  reward_due_ = core->now() + core->sim.reward_time;
  core->set_full_screen(self);
  // Copied now, so a setting changed before the event runs does not alter this impression's
  // revenue.
  std::optional<AdValue> paid = core->sim.paid_per_impression;
  core->post_now([self, paid] {
    self->raise(&FullScreenAd::on_opened);
    self->raise(&FullScreenAd::on_impression);
    if (paid) self->raise(&FullScreenAd::on_paid, *paid);
  });
}

bool FullScreenAd::earn_reward() {
  auto core = core_.lock();
  if (!core || destroyed_ || reward_earned_ || !is_rewarded(kind_)) return false;
  if (core->full_screen().get() != this) return false;
  // Set before the callback, so a nested call from it cannot pay twice.
  reward_earned_ = true;
  // At once, as the player's tap or the end of the video happens: a close
  // that follows it must find the reward paid.
  auto self = shared_from_this();
  raise_callback(on_reward_, core->sim.reward);
  return true;
}

void FullScreenAd::closed_by_player() {
  auto core = core_.lock();
  if (!core || core->full_screen().get() != this) return;
  auto self = shared_from_this();
  core->set_full_screen(nullptr);
  // At once: the app hears of the close before anything else of it runs,
  // as a phone's SDK reports the dismissal.
  raise(&FullScreenAd::on_closed);
}

void FullScreenAd::tap() {
  raise(&FullScreenAd::on_clicked);
}

void FullScreenAd::pay(const AdValue& value) {
  raise(&FullScreenAd::on_paid, value);
}

void FullScreenAd::app_moved(bool background, Ticks now) {
  if (background) {
    if (!away_since_) away_since_ = now;
  } else if (away_since_) {
    // Time away is added to the due time: due at 30 and away from 10 to 18 gives 38, so 20 are
    // left both on leaving and on return.
    reward_due_ += now - *away_since_;
    away_since_.reset();
  }
}

void FullScreenAd::destroy() {
  if (destroyed_) return;
  auto keep = shared_from_this();  // the screen may hold the last reference
  destroyed_ = true;
  on_reward_ = nullptr;
  if (auto core = core_.lock(); core && core->full_screen().get() == this) {
    core->set_full_screen(nullptr);
  }
}

}  // namespace lp
