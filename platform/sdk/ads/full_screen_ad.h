// FullScreenAd: one loaded interstitial, rewarded, rewarded-interstitial or
// app-open ad of the simulated ads SDK (MobileAds::load hands it over).
//
// An ad can be shown once. show() puts it on screen at once (the game is
// covered from the next frame) and raises opened, impression and, when the
// simulation reports revenue, paid on the main thread; or, when it cannot
// be shown (already shown, destroyed, another full-screen ad up, the app in
// the background, the simulation told to fail), failed-to-show with an
// error. It stays until the player closes it (MobileAds::close_full_screen),
// which raises closed. A rewarded format counts down its reward timer while
// on screen, and only while the app is in the foreground (nobody watches an
// ad in the background); when it runs out, or the player earns the reward
// early (MobileAds::earn_reward), the reward callback given to show() runs
// once.
//
// destroy() ends it: off the screen if it was up, and no callback of it
// runs afterwards.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/engine/time.h"
#include "platform/sdk/ads/ad_types.h"

namespace lp {

class AdsCore;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  using RewardCallback = std::function<void(const Reward&)>;

  // Made only by MobileAds.
  struct Key {
    explicit Key() = default;
  };
  FullScreenAd(Key, std::weak_ptr<AdsCore> core, AdKind kind, std::string ad_unit_id, int number);
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  // --- callbacks, raised on the main thread
  std::function<void(const AdValue&)> on_paid;
  std::function<void()> on_impression;
  std::function<void()> on_clicked;
  std::function<void()> on_opened;
  std::function<void()> on_closed;
  std::function<void(const AdError&)> on_failed_to_show;

  // --- the app's calls
  // Loaded, never shown and not destroyed.
  bool can_show() const { return !shown_ && !destroyed_; }
  // Interstitial and app open. A rewarded format shown this way earns
  // nothing for the app.
  void show();
  // Rewarded formats: `on_reward` runs once when the reward is earned.
  void show(RewardCallback on_reward);
  void destroy();

  // --- state
  AdKind kind() const { return kind_; }
  const std::string& ad_unit_id() const { return ad_unit_id_; }
  int number() const { return number_; }  // the SDK's serial number of the ad, from 1
  bool destroyed() const { return destroyed_; }
  bool reward_earned() const { return reward_earned_; }
  // Watching still needed for the reward at `now`; the timer stands still
  // while the app is in the background.
  Ticks reward_left(Ticks now) const { return reward_due_ - away_since_.value_or(now); }

  // --- the simulation's side
  // The reward, once; false if it was earned already or the ad has none.
  bool earn_reward();
  void closed_by_player();
  void tap();
  void pay(const AdValue& value);
  // The app went to the background (true) or came back (false) at `now`.
  void app_moved(bool background, Ticks now);

 private:
  template <class... A>
  void raise(std::function<void(A...)> FullScreenAd::*callback, std::type_identity_t<A>... args);

  std::weak_ptr<AdsCore> core_;
  AdKind kind_;
  std::string ad_unit_id_;
  int number_;
  bool shown_ = false;
  bool destroyed_ = false;
  bool reward_earned_ = false;
  Ticks reward_due_ = 0;
  std::optional<Ticks> away_since_;  // the app is in the background since then
  RewardCallback on_reward_;
};

}  // namespace lp
