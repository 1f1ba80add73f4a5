/*
 * Keeps the shared state of the ads SDK and decides the answers and times of loads. The game is
 * covered while a full-screen ad is held or the app is in the background; both setters go through
 * update_cover, which tells the listener only of real changes.
 */
#include "platform/sdk/ads/src/ads_core.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/engine/log.h"
#include "platform/sdk/ads/full_screen_ad.h"

namespace lp {

void AdsCore::post(Ticks due, std::function<void()> fn) {
  queue_.post(due, std::move(fn));
}

void AdsCore::run_due() {
  queue_.run_due(now(), log_, "ads");
}

std::optional<AdError> AdsCore::load_error(AdKind kind, const std::string& ad_unit_id) const {
  if (init_state != InitState::kReady) {
    return AdError{AdError::kInternalError, "The ads SDK is not initialised.", "lplate.ads"};
  }
  // An empty ID counts as blank too, since all_of is true for an empty range.
  const bool blank = std::all_of(ad_unit_id.begin(), ad_unit_id.end(),
                                 [](unsigned char c) { return std::isspace(c) != 0; });
  if (blank) return AdError{AdError::kInvalidRequest, "Invalid ad unit ID.", "lplate.ads"};
  if (!sim.fill[static_cast<std::size_t>(kind)]) {
    return AdError{AdError::kNoFill, "No fill.", "lplate.ads"};
  }
  return std::nullopt;
}

Ticks AdsCore::answer_time() const {
  // With now 10, initialisation due at 12 and a latency of 5, the answer is due at 17.
  const Ticks from = init_state == InitState::kPending ? std::max(now(), init_due) : now();
  return from + sim.latency;
}

void AdsCore::set_full_screen(std::shared_ptr<FullScreenAd> ad) {
  full_screen_ = std::move(ad);
  update_cover();
}

void AdsCore::set_app_state(AppState state) {
  if (full_screen_ && state != app_state_) {
    full_screen_->app_moved(state == AppState::kBackground, now());
  }
  app_state_ = state;
  update_cover();
}

void AdsCore::set_cover_listener(std::function<void(bool)> listener) {
  cover_listener_ = std::move(listener);
  // A new listener hears the present state at once, so it starts in step.
  if (cover_listener_) cover_listener_(covering_);
}

void AdsCore::update_cover() {
  const bool covering = full_screen_ != nullptr || app_state_ == AppState::kBackground;
  if (covering == covering_) return;
  covering_ = covering;
  if (cover_listener_) cover_listener_(covering_);
}

}  // namespace lp
