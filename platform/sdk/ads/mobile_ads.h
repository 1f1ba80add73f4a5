// MobileAds: the simulated mobile-ads SDK, a World service
// (install_ads_sdk in ads_sdk.h). Main thread only.
//
// What the app calls: initialise (answered after the latency, with a status
// or, when the simulation is told to fail, without one), the request
// configuration, the iPhone pause-while-full-screen option, main-thread
// event delivery, banner views, loads of the full-screen formats and the
// app-state listeners. Every answer and ad event is raised on the main
// thread from step(), in the first frame at or after it is due; one raised
// meanwhile waits for the next step. The player's close of a full-screen ad
// and an earned reward are raised at once, when they happen. Loads before initialise, or after a
// failed one, fail with an internal error; loads while it is under way are
// answered once it has finished.
//
// What the player and the platform do (the automation's `ad` and `app`
// commands, the desktop shell's clicks): close the full-screen ad, earn a
// reward, tap an ad, report revenue, send the app to the background and
// back. While a full-screen ad is on screen or the app is in the
// background the game is covered (the cover listener hears each change).
//
// The simulation's own settings (AdsSimulation) say whether loads fill,
// how long answers take, whether shows fail and what ads earn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/time.h"
#include "platform/sdk/ads/ad_types.h"
#include "platform/sdk/ads/ads_screen.h"

namespace lp {

class AdsCore;
class BannerView;
class FullScreenAd;
class Log;

struct AdsSimulation {
  bool init_ok = true;
  Ticks latency = kTicksPerSecond / 2;  // load and initialise answers, real time
  std::array<bool, kAdKindCount> fill{true, true, true, true, true};  // by AdKind
  bool show_fail = false;                                             // every show fails while set
  // Revenue each impression reports; none when empty. Usual value: a tenth
  // of a cent.
  std::optional<AdValue> paid_per_impression = AdValue{"USD", 1000, AdValue::Precision::kEstimated};
  Ticks reward_time = 5 * kTicksPerSecond;  // watching a rewarded ad takes, real time
  Reward reward;
};

// What `expect banner` reads of a slot's view.
enum class BannerState { kNone, kHidden, kShown };
std::string_view banner_state_name(BannerState state);  // "none", "hidden", "shown"

class MobileAds {
 public:
  using Clock = std::function<Ticks()>;  // the session's real time
  using InitializationCallback = std::function<void(const InitializationStatus*)>;
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;
  using AppStateListener = std::function<void(AppState)>;
  using Token = std::uint64_t;  // names one app-state listener; 0 names none

  MobileAds(Clock clock, Log& log);
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  // --- the app's calls
  void set_ios_app_pause_on_background(bool pause) { ios_pause_ = pause; }
  bool ios_app_pause_on_background() const { return ios_pause_; }
  // The simulation has only the main thread and raises everything there;
  // the choice is kept for what the app asked.
  void set_raise_ad_events_on_main_thread(bool on) { main_thread_events_ = on; }
  bool raise_ad_events_on_main_thread() const { return main_thread_events_; }
  void set_request_configuration(const RequestConfiguration& configuration) {
    request_configuration_ = configuration;
  }
  // Empty until the app sets one.
  const std::optional<RequestConfiguration>& request_configuration() const {
    return request_configuration_;
  }

  // Answers `done` once, after the latency (at once, in the next step, when
  // the SDK has started already). A failed start may be tried again.
  void initialize(InitializationCallback done);
  bool initialized() const;

  // `slot` is the app's own number for the view, shown to the shell and the
  // automation; the SDK gives it no meaning.
  std::shared_ptr<BannerView> create_banner_view(std::string ad_unit_id, AdSize size,
                                                 AdPosition position, int slot);
  // A full-screen format (not kBanner). `done` runs once with the ad or an
  // error.
  void load(AdKind kind, std::string ad_unit_id, const AdRequest& request, LoadCallback done);

  Token add_app_state_listener(AppStateListener listener);
  void remove_app_state_listener(Token token);

  // --- the player's and the platform's side
  AdsSimulation& simulation();
  const AdsSimulation& simulation() const;
  // Listeners hear the change on the main thread; the same state again is
  // no change.
  void set_app_state(AppState state);
  AppState app_state() const;
  // Each returns false, changing nothing, when there is nothing to act on.
  bool close_full_screen();
  bool earn_reward();  // the rewarded ad on screen, before its timer runs out
  // The full-screen ad on screen, else every banner on screen.
  bool tap();
  bool report_paid(const AdValue& value);
  // Hears true when the game becomes covered, false when it is uncovered.
  void set_cover_listener(std::function<void(bool)> listener);
  bool covering() const;

  // Raises what is due by now (the System calls it once a frame, also while
  // the game is covered).
  void step();

  // --- what the screen shows and what was asked
  AdsScreen screen() const;
  BannerState banner_state(int slot) const;
  // The request of the last load of the slot's view; nothing without a view.
  std::optional<AdRequest> banner_request(int slot) const;
  // Load requests of each format since the start (banner loads included).
  int load_requests(AdKind kind) const;

 private:
  std::shared_ptr<AdsCore> core_;
  bool ios_pause_ = false;
  bool main_thread_events_ = false;
  std::optional<RequestConfiguration> request_configuration_;
};

}  // namespace lp
