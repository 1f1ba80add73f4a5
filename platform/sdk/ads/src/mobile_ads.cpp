/*
 * Connects the app's calls and the player's actions to the shared core, whose queue carries most
 * answers. Requests post work with a due time, and step() runs it; the work holds the core weakly,
 * because the core owns the queue and a strong reference would keep both alive. Whether a start or
 * load succeeds is decided when its answer falls due, from the settings of that moment. Closing an
 * ad and earning a reward skip the queue, so they run the app's callbacks inside the call.
 */
#include "platform/sdk/ads/mobile_ads.h"

#include <cassert>
#include <utility>

#include "platform/sdk/ads/banner_view.h"
#include "platform/sdk/ads/full_screen_ad.h"
#include "platform/sdk/ads/src/ads_core.h"

namespace lp {

std::string_view banner_state_name(BannerState state) {
  switch (state) {
    case BannerState::kHidden:
      return "hidden";
    case BannerState::kShown:
      return "shown";
    case BannerState::kNone:
      break;
  }
  return "none";
}

MobileAds::MobileAds(Clock clock, Log& log)
    : core_(std::make_shared<AdsCore>(std::move(clock), log)) {}

MobileAds::~MobileAds() = default;

AdsSimulation& MobileAds::simulation() {
  return core_->sim;
}

const AdsSimulation& MobileAds::simulation() const {
  return core_->sim;
}

// --- start -------------------------------------------------------------------

void MobileAds::initialize(InitializationCallback done) {
  AdsCore& core = *core_;
  // Even a finished start answers through the queue, so the callback does not run inside this
  // call.
  if (core.init_state == AdsCore::InitState::kReady) {
    core.post_now([done = std::move(done)] {
      InitializationStatus status{{{"lplate.ads.simulation", true}}};
      raise_callback(done, &status);
    });
    return;
  }
  // Callers during a pending start share its answer: with a latency of 5, calls at 10 and 12 are
  // both answered at 15.
  core.init_waiting.push_back(std::move(done));
  if (core.init_state == AdsCore::InitState::kPending) return;
  core.init_state = AdsCore::InitState::kPending;
  core.init_due = core.now() + core.sim.latency;
  core.post(core.init_due, [weak = std::weak_ptr<AdsCore>(core_)] {
    auto c = weak.lock();
    if (!c) return;
    const bool ok = c->sim.init_ok;
    c->init_state = ok ? AdsCore::InitState::kReady : AdsCore::InitState::kFailed;
    // The list is emptied and the state set before any callback runs, so a callback that calls
    // initialize again after a failure starts a new attempt without changing the list being
    // walked.
    auto waiting = std::exchange(c->init_waiting, {});
    InitializationStatus status{{{"lplate.ads.simulation", true}}};
    for (auto& cb : waiting) raise_callback(cb, ok ? &status : nullptr);
  });
}

bool MobileAds::initialized() const {
  return core_->init_state == AdsCore::InitState::kReady;
}

// --- ads -----------------------------------------------------------------------

std::shared_ptr<BannerView> MobileAds::create_banner_view(std::string ad_unit_id, AdSize size,
                                                          AdPosition position, int slot) {
  auto view = std::make_shared<BannerView>(BannerView::Key{}, core_, std::move(ad_unit_id), size,
                                           position, slot);
  // The list holds views weakly, so the app's pointer decides how long one lives; dead and
  // destroyed entries are cleared out whenever a new view is made.
  std::erase_if(core_->banners, [](const std::weak_ptr<BannerView>& w) {
    auto v = w.lock();
    return !v || v->destroyed();
  });
  core_->banners.push_back(view);
  return view;
}

namespace {

void answer_full_screen_load(const std::weak_ptr<AdsCore>& weak, AdKind kind,
                             const std::string& ad_unit_id, const MobileAds::LoadCallback& done) {
  auto core = weak.lock();
  if (!core) return;
  // Happens when a load came before the start: with a latency of 5, a load at 10 is due at 15, a
  // start at 12 is due at 17, and the answer moves to 22.
  if (core->init_state == AdsCore::InitState::kPending) {
    core->post(core->answer_time(), [weak, kind, ad_unit_id, done] {
      answer_full_screen_load(weak, kind, ad_unit_id, done);
    });
    return;
  }
  if (auto error = core->load_error(kind, ad_unit_id)) {
    raise_callback(done, nullptr, &*error);
    return;
  }
  // Numbers are used up only by loads that fill.
  auto ad = std::make_shared<FullScreenAd>(FullScreenAd::Key{}, weak, kind, ad_unit_id,
                                           core->next_number++);
  raise_callback(done, std::move(ad), nullptr);
}

}  // namespace

void MobileAds::load(AdKind kind, std::string ad_unit_id, const AdRequest& /*request*/,
                     LoadCallback done) {
  assert(kind != AdKind::kBanner && "banners load through their view");
  ++core_->load_requests[static_cast<std::size_t>(kind)];
  core_->post(core_->answer_time(),
              [weak = std::weak_ptr<AdsCore>(core_), kind, id = std::move(ad_unit_id),
               done = std::move(done)] { answer_full_screen_load(weak, kind, id, done); });
}

// --- app state -----------------------------------------------------------------

MobileAds::Token MobileAds::add_app_state_listener(AppStateListener listener) {
  // Tokens start at 1, so removing 0 finds nothing.
  if (!listener) return 0;
  const Token token = ++core_->last_token;
  core_->app_state_listeners.emplace(token, std::move(listener));
  return token;
}

void MobileAds::remove_app_state_listener(Token token) {
  core_->app_state_listeners.erase(token);
}

void MobileAds::set_app_state(AppState state) {
  if (state == core_->app_state()) return;
  core_->set_app_state(state);
  for (const auto& [token, listener] : core_->app_state_listeners) {
    // The token is looked up again on delivery, so a listener removed in between is not called,
    // and one added after the change does not hear of it.
    core_->post_now([weak = std::weak_ptr<AdsCore>(core_), token = token, state] {
      auto c = weak.lock();
      if (!c) return;
      auto it = c->app_state_listeners.find(token);
      if (it != c->app_state_listeners.end()) raise_callback(it->second, state);
    });
  }
}

AppState MobileAds::app_state() const {
  return core_->app_state();
}

// --- the player ------------------------------------------------------------------

bool MobileAds::close_full_screen() {
  // A copy, since closing clears the core's own pointer while the ad is still running.
  auto ad = core_->full_screen();
  if (!ad) return false;
  ad->closed_by_player();
  return true;
}

bool MobileAds::earn_reward() {
  auto ad = core_->full_screen();
  return ad && ad->earn_reward();
}

bool MobileAds::tap() {
  if (auto ad = core_->full_screen()) {
    // The ad is held strongly, so the click still reaches it if it is closed before the queue
    // runs; the banners below are held weakly and may be gone by then.
    core_->post_now([ad] { ad->tap(); });
    return true;
  }
  bool any = false;
  for (const auto& w : core_->banners) {
    auto view = w.lock();
    if (!view || !view->on_screen()) continue;
    any = true;
    core_->post_now([weak = w] {
      if (auto v = weak.lock()) v->tap();
    });
  }
  return any;
}

bool MobileAds::report_paid(const AdValue& value) {
  if (auto ad = core_->full_screen()) {
    core_->post_now([ad, value] { ad->pay(value); });
    return true;
  }
  bool any = false;
  for (const auto& w : core_->banners) {
    auto view = w.lock();
    if (!view || !view->on_screen()) continue;
    any = true;
    core_->post_now([weak = w, value] {
      if (auto v = weak.lock()) v->pay(value);
    });
  }
  return any;
}

void MobileAds::set_cover_listener(std::function<void(bool)> listener) {
  core_->set_cover_listener(std::move(listener));
}

bool MobileAds::covering() const {
  return core_->covering();
}

void MobileAds::step() {
  // A rewarded ad's timer runs out: the reward is earned as if the player
  // had watched to the end.
  if (auto ad = core_->full_screen();
      ad && is_rewarded(ad->kind()) && !ad->reward_earned() && ad->reward_left(core_->now()) <= 0) {
    ad->earn_reward();
  }
  // Runs after the timer check, so whatever the reward callback posted for now goes out in this
  // same step.
  core_->run_due();
}

// --- what is on the screen ----------------------------------------------------------

AdsScreen MobileAds::screen() const {
  AdsScreen out;
  for (const auto& w : core_->banners) {
    auto view = w.lock();
    if (!view || !view->on_screen()) continue;
    out.banners.push_back(BannerOnScreen{view->slot(), view->position(), view->size(),
                                         view->ad_unit_id(), view->collapsible()});
  }
  if (const auto& ad = core_->full_screen()) {
    FullScreenOnScreen f;
    f.kind = ad->kind();
    f.ad_unit_id = ad->ad_unit_id();
    f.number = ad->number();
    f.reward_earned = ad->reward_earned();
    if (is_rewarded(ad->kind()) && !ad->reward_earned()) {
      const Ticks left = ad->reward_left(core_->now());
      // The due time can pass before the next step pays the reward, so a negative rest reads as 0.
      f.reward_seconds_left = left > 0 ? to_seconds(left) : 0.0;
    }
    out.full_screen = f;
  }
  out.app_in_background = core_->app_state() == AppState::kBackground;
  return out;
}

BannerState MobileAds::banner_state(int slot) const {
  // Newest first: when the app makes a new view for a slot without destroying the old one, the new
  // one answers.
  for (auto it = core_->banners.rbegin(); it != core_->banners.rend(); ++it) {
    auto view = it->lock();
    if (!view || view->destroyed() || view->slot() != slot) continue;
    return view->on_screen() ? BannerState::kShown : BannerState::kHidden;
  }
  return BannerState::kNone;
}

// Searches in the same order as banner_state, so both speak of the same view.
std::optional<AdRequest> MobileAds::banner_request(int slot) const {
  for (auto it = core_->banners.rbegin(); it != core_->banners.rend(); ++it) {
    auto view = it->lock();
    if (!view || view->destroyed() || view->slot() != slot) continue;
    return view->last_request();
  }
  return std::nullopt;
}

int MobileAds::load_requests(AdKind kind) const {
  // Counted when asked, so failed loads are included.
  return core_->load_requests[static_cast<std::size_t>(kind)];
}

}  // namespace lp
