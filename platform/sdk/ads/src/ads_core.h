// AdsCore: the state the SDK's pieces share - the clock, the queue of
// answers and events due on the main thread, the simulation settings, the
// views and the full-screen ad on screen, the app state. MobileAds owns it;
// banner views and ads reach it weakly, so that one that outlives the SDK
// does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/time.h"
#include "platform/sdk/ads/ad_types.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/timed_queue.h"

namespace lp {

class BannerView;
class FullScreenAd;
class Log;

class AdsCore {
 public:
  enum class InitState { kNotStarted, kPending, kReady, kFailed };

  AdsCore(MobileAds::Clock clock, Log& log) : clock_(std::move(clock)), log_(log) {}

  Ticks now() const { return clock_(); }
  Log& log() const { return log_; }

  // Runs `fn` on the main thread in the first step at or after `due`.
  void post(Ticks due, std::function<void()> fn);
  void post_now(std::function<void()> fn) { post(now(), std::move(fn)); }
  // Runs what is due, in due order (ties in posting order). What is posted
  // meanwhile waits for the next call. A callback that throws ends with one
  // error line; the others still run.
  void run_due();

  // Why a load of `kind` for `ad_unit_id` answered now fails; nothing when
  // it fills. Only valid once initialisation has finished.
  std::optional<AdError> load_error(AdKind kind, const std::string& ad_unit_id) const;
  // When the answer of a load made now is due: the latency after now, or
  // after initialisation finishes when it is under way.
  Ticks answer_time() const;

  // A full-screen ad went up or came down; tells the cover listener.
  void set_full_screen(std::shared_ptr<FullScreenAd> ad);
  const std::shared_ptr<FullScreenAd>& full_screen() const { return full_screen_; }
  void set_app_state(AppState state);
  AppState app_state() const { return app_state_; }
  void set_cover_listener(std::function<void(bool)> listener);
  bool covering() const { return covering_; }

  AdsSimulation sim;
  InitState init_state = InitState::kNotStarted;
  Ticks init_due = 0;
  std::vector<MobileAds::InitializationCallback> init_waiting;
  std::vector<std::weak_ptr<BannerView>> banners;  // in creation order
  std::array<int, kAdKindCount> load_requests{};
  int next_number = 1;
  std::map<MobileAds::Token, MobileAds::AppStateListener> app_state_listeners;
  MobileAds::Token last_token = 0;

 private:
  void update_cover();

  MobileAds::Clock clock_;
  Log& log_;
  TimedQueue queue_;
  std::shared_ptr<FullScreenAd> full_screen_;  // held while on screen, as a phone's SDK does
  AppState app_state_ = AppState::kForeground;
  bool covering_ = false;
  std::function<void(bool)> cover_listener_;
};

// Runs a copy of an app callback, so that a callback that replaces or
// clears itself (or destroys its ad) does not pull the code out from under
// its own call.
template <class F, class... A>
void raise_callback(const F& callback, A&&... args) {
  if (!callback) return;
  F copy = callback;
  copy(std::forward<A>(args)...);
}

}  // namespace lp
