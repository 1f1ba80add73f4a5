// Property test of the ad layer over the real game, headless and in-process:
// random sequences of player actions (the menu's panels, playing a level,
// pause, resume, restart, next, home, fail, finish, the app going to the
// background and back, the window's focus lost and gained, a rewarded ad
// asked for) and of ads-SDK events (fills, latencies, the player closing a
// full-screen ad - also in the very frame it went up, before the SDK's
// "opened" arrives -, taps on ads, rewards earned, consent given and
// withdrawn), with the ad layer's invariants checked after every frame:
//
//   - never two full-screen ads;
//   - never a banner on screen that the game last asked hidden (or never
//     asked for), nor while a full-screen ad is up or decided;
//   - no ad loaded, and none coming on screen, without consent;
//   - one load in flight per banner slot and per full-screen unit;
//   - an app-open ad only on a return from the background (a second at most
//     after it), and none on the return from an ad's page (the app left
//     within 5 s of a tap on an ad);
//   - no interstitial or app-open ad within 60 s of the last full-screen
//     ad's close;
//   - a rewarded ad the player asks for while it is loaded (and nothing else
//     is up, with consent) is shown;
//   - the game uncovered, and the black backdrop gone, within a few frames
//     once no full-screen ad is up or decided;
//   - no error line in the log.
//
// The game's banner asks are read at the facade's side: GameAsks sits
// between the facade and the real AdmobManager, passing every call on and
// remembering each slot's last ask.
//
// Each sequence plays a game of its own (a fresh data directory) from a
// seed; the first fault ends it, and the test prints the seed, the frame,
// the fault and the actions before it (the first 50 faults). Environment:
//   LPLATE_AD_SEQUENCES  sequences to play (240)
//   LPLATE_AD_SEED       the first sequence's seed (1); the others follow it
// so LPLATE_AD_SEED=S LPLATE_AD_SEQUENCES=1 plays seed S alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/admob_manager.h"
#include "ads/ads_controller.h"
#include "app/lplate_session.h"
#include "core/class_ref.h"
#include "core/scene_index.h"
#include "levels/parking/game_manager.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/engine/log.h"
#include "platform/sdk/ads/banner_view.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/consent/user_consent.h"
#include "platform/ui/widgets.h"
#include "tests/support/scratch_dir.h"

namespace lplate {
namespace {

constexpr int kSlots = 3;  // the game's banner slots
constexpr lp::Ticks kFrame = lp::kHeadlessFrame;
constexpr lp::Ticks kSecond = lp::kTicksPerSecond;
constexpr lp::Ticks kToAdPage = 5 * kSecond;         // a tap, then the app leaves: the ad's page
constexpr lp::Ticks kFullScreenRest = 60 * kSecond;  // between full-screen ads the game offers
constexpr int kUncoverFrames = 5;                    // "a few frames" after the last ad went
constexpr int kRewardedFrames = 2;                   // a rewarded ad asked for is up by then
constexpr std::size_t kFaultsShown = 50;

// The facade's manager as the game sees it: every call goes on to the real
// AdmobManager; the banner asks are remembered, slot by slot.
class GameAsks : public AdManager {
 public:
  static constexpr std::string_view kClassName = "GameAsks";
  static void describe(lp::ClassBuilder<GameAsks>&) {}

  lp::Ref<AdmobManager> real;
  std::vector<bool> wanted = std::vector<bool>(kSlots, false);

  AdmobManager& m() const { return *real; }
  void Show_BannerAd(int i) override {
    if (i >= 0 && i < kSlots) wanted[static_cast<std::size_t>(i)] = true;
    m().Show_BannerAd(i);
  }
  void Hide_BannerAd(int i) override {
    if (i >= 0 && i < kSlots) wanted[static_cast<std::size_t>(i)] = false;
    m().Hide_BannerAd(i);
  }
  void Destroy_BannerAd(int i) override {
    if (i >= 0 && i < kSlots) wanted[static_cast<std::size_t>(i)] = false;
    m().Destroy_BannerAd(i);
  }
  void HideActiveBanners() override { m().HideActiveBanners(); }
  void ShowActiveBanners() override { m().ShowActiveBanners(); }
  void ShowInterstitialAd(int i) override { m().ShowInterstitialAd(i); }
  void RequestAndLoadInterstitialAd(int i) override { m().RequestAndLoadInterstitialAd(i); }
  void ShowRewardedAd(int i, AdCallback r, AdCallback f) override {
    m().ShowRewardedAd(i, std::move(r), std::move(f));
  }
  void RequestAndLoadRewardedAd(int i) override { m().RequestAndLoadRewardedAd(i); }
  void ShowRewardedInterstitalAd(int i, AdCallback r, AdCallback f) override {
    m().ShowRewardedInterstitalAd(i, std::move(r), std::move(f));
  }
  void RequestAndLoadRewarded_InterstitalAd(int i) override {
    m().RequestAndLoadRewarded_InterstitalAd(i);
  }
  int unit_count(AdFormat f) const override { return m().unit_count(f); }
  int holder_count(AdFormat f) const override { return m().holder_count(f); }
  bool holder_filled(AdFormat f, int i) const override { return m().holder_filled(f, i); }
  bool holder_can_show(AdFormat f, int i) const override { return m().holder_can_show(f, i); }
  bool held_back(AdFormat f) const override { return m().held_back(f); }
  void ShowPrivacyOptionsForm() override { m().ShowPrivacyOptionsForm(); }
};

int env_int(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

struct Figures {
  int sequences = 0;
  std::int64_t frames = 0;
  int full_screen_shown[lp::kAdKindCount] = {};
  int banners_shown = 0;
  int rewarded_asks_checked = 0;
};

// One game played from one seed.
class Sequence {
 public:
  Sequence(std::uint64_t seed, Figures& figures) : seed_(seed), rng_(seed), figures_(figures) {
    log_.set_keep_limit(16);
    log_.add_sink([this](const lp::LogLine& line) {
      if (line.level == lp::LogLevel::kError) fault("error line: " + line.text);
    });
  }

  // The fault found, or nothing.
  std::optional<std::string> play() {
    start();
    const int actions = pick(15, 30);
    for (int a = 0; a < actions && !fault_; ++a) {
      act();
      run(pause_frames());
    }
    ++figures_.sequences;
    if (fault_) return report();
    return std::nullopt;
  }

 private:
  // --- the game

  lp::World& world() { return session_->world(); }
  lp::MobileAds& ads() { return world().service<lp::MobileAds>(); }
  lp::UserConsent& consent() { return world().service<lp::UserConsent>(); }
  AdmobManager& manager() { return *asks_->real; }
  lp::Ticks now() const { return session_->world().time().since_start_real; }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  void start() {
    std::map<std::string, std::string> settings;
    const char* statuses[] = {"notrequired", "notrequired", "obtained", "required", "unknown"};
    settings["consent.status"] = statuses[pick(0, 4)];
    settings["consent.form"] = chance(0.7) ? "accept" : "dismiss";
    const char* latencies[] = {"0.1", "0.5", "1", "2.5"};
    settings["ads.latency"] = latencies[pick(0, 3)];
    session_ = std::make_unique<LplateSession>(
        lp::SessionConfig{.data_dir = dir_.path(), .settings = settings}, log_, nullptr,
        [](lp::Registry& r) { r.add<GameAsks>(); });
    note("start, consent " + settings["consent.status"] + ", form " + settings["consent.form"] +
         ", latency " + settings["ads.latency"]);
    // The facade's calls go through GameAsks from the splash's first frame,
    // before the menu asks for anything.
    frame();
    AdsController& facade = *AdsController::Instance;
    auto* real = dynamic_cast<AdmobManager*>(facade._admobManager.get());
    if (!real) return fault("the facade has no AdmobManager");
    GameAsks& asks = facade.owner().add_component<GameAsks>();
    asks.real = shared_self(*real);
    asks_ = shared_self(asks);
    facade._admobManager = lp::Ref<AdManager>(asks_.lock());
    // The splash, the intro's start button and the speed meter.
    for (int i = 0; i < 3 * 60 && world().scene_index() != kMenuScene && !fault_; ++i) frame();
    run(pick(1, 30));
    press("MainMenuController", "startEngine");
    run(7 * 60);
  }

  void frame() {
    session_->frame(kFrame);
    ++figures_.frames;
    ++frames_;
    check();
    if (close_at_once_ && just_up_) {
      // Closed in the frame it went up, before the SDK's "opened" arrives.
      ads().close_full_screen();
      note("closed at once");
      check_closes();
    }
  }

  void run(int frames) {
    for (int i = 0; i < frames && !fault_; ++i) frame();
  }

  int pause_frames() {
    const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (r < 0.7) return pick(1, 30);
    if (r < 0.96) return pick(30, 240);
    return pick(240, 3900);  // up to 65 s: past the rest between full-screen ads
  }

  // A tap on the button that calls Class.op, as the player makes it: only on
  // a button active in the hierarchy and interactable, and never through a
  // full-screen ad or from the background.
  bool press(const char* cls, const char* op) {
    if (world().covered()) return false;
    const lp::ClassInfo* info = world().registry().find(std::type_index(typeid(lp::Button)));
    for (lp::Component* c : world().components_of(*info)) {
      auto* b = static_cast<lp::Button*>(c);
      if (b->interactable && b->is_active_and_enabled() && b->calls(cls, op, nullptr)) {
        note(std::string("press ") + cls + "." + op);
        return b->click();
      }
    }
    return false;
  }

  // What the level's contacts do (the finish, a fatal hit), straight on the
  // controller; not through a full-screen ad either.
  void level_call(const char* op) {
    if (world().covered()) return;
    lp::Component* c = nullptr;
    if (world().scene_index() == kModeOneScene && GameManager::Intance &&
        GameManager::Intance->alive()) {
      c = GameManager::Intance.get();
    } else if (world().scene_index() == kModeTwoScene && GamePlayController::Instance &&
               GamePlayController::Instance->alive()) {
      c = GamePlayController::Instance.get();
    }
    if (!c) return;
    note(std::string("call ") + op);
    world().call_op(*c, op);
  }

  const char* level_class() const {
    return session_->world().scene_index() == kModeOneScene ? "GameManager" : "GamePlayController";
  }

  // --- actions and events

  void act() {
    // What the last frame's close at once loaded, under the consent of then.
    check_loads(manager(), consent().can_request_ads());
    if (ads().screen().full_screen && chance(0.6)) {
      full_screen_event();
      return;
    }
    switch (pick(0, 15)) {
      case 0:
        menu_panel();
        break;
      case 1:
      case 2:
        play_level();
        break;
      case 3:
        press(level_class(),
              world().scene_index() == kModeOneScene ? "engineOnCall" : "LetsStarted");
        break;
      case 4:
        press(level_class(), world().scene_index() == kModeOneScene ? "PauseButton" : "Pause");
        break;
      case 5:
        press(level_class(), "Resume");
        break;
      case 6:
        if (!press(level_class(), "Restart")) press(level_class(), "Next");
        break;
      case 7:
        press(level_class(), "Home");
        break;
      case 8:
        level_call("Fail");
        break;
      case 9:
        level_call(world().scene_index() == kModeOneScene ? "Complete" : "Finish");
        break;
      case 10:
        leave_and_back();
        break;
      case 11:
        ask_rewarded();
        break;
      case 12:
        click();
        break;
      case 13:
        sdk_setting();
        break;
      case 14:
        consent_change();
        break;
      default:
        full_screen_event();
        break;
    }
  }

  // Settings or the quit confirmation, opened and closed once or a few times
  // in a row.
  void menu_panel() {
    const char* pairs[][2] = {{"Setting", "save"}, {"Exit", "No"}};
    const auto& p = pairs[pick(0, 1)];
    for (int k = pick(1, 3); k > 0 && press("MainMenuController", p[0]); --k) {
      run(pick(1, 20));
      press("MainMenuController", p[1]);
      run(pick(1, 12));
    }
  }

  // From wherever the player is in the menu, on to a level of either mode.
  void play_level() {
    const char* steps[] = {"Play", "SelectButton", nullptr, chance(0.5) ? "Mode1" : "Mode2",
                           "LevelSelection"};
    for (const char* op : steps) {
      if (op) {
        press("MainMenuController", op);
      } else {
        press("AudioSource", "Play");  // the driver garage's select
      }
      run(pick(1, 12));
    }
  }

  // The app leaves and comes back (or, on a desktop, another window takes
  // the focus and gives it back), as the platform tells it: the SDKs first,
  // then the game.
  void leave_and_back() {
    const bool focus = chance(0.3);
    app_event(focus ? lp::AppEvent::kFocusLost : lp::AppEvent::kBackground);
    run(chance(0.3) ? pick(1, 3) : pick(10, 600));
    app_event(focus ? lp::AppEvent::kFocusGained : lp::AppEvent::kForeground);
  }

  void app_event(lp::AppEvent event) {
    const char* names[] = {"app background", "app foreground", "app focus lost",
                           "app focus gained"};
    note(names[static_cast<int>(event)]);
    if (event == lp::AppEvent::kBackground || event == lp::AppEvent::kForeground) {
      const lp::AppState state = event == lp::AppEvent::kBackground ? lp::AppState::kBackground
                                                                    : lp::AppState::kForeground;
      ads().set_app_state(state);
      on_app_state(state);
    }
    session_->app_event(event);
  }

  void on_app_state(lp::AppState state) {
    if (state == lp::AppState::kForeground) last_return_ = now();
    if (state == lp::AppState::kBackground) {
      // One tap, one trip to its page.
      away_on_ad_page_ = last_click_ && now() - *last_click_ <= kToAdPage;
      if (away_on_ad_page_) last_click_.reset();
    } else {
      back_from_ad_page_ = away_on_ad_page_;
      away_on_ad_page_ = false;
    }
  }

  void ask_rewarded() {
    if (world().covered()) return;
    AdsController& facade = *AdsController::Instance;
    const bool up = any_full_screen();
    const bool loaded = facade._admobManager->holder_can_show(AdFormat::kRewarded, 0);
    note(std::string("ask rewarded") + (loaded ? " (loaded)" : ""));
    facade.ShowRewardedAd_Admob([] {}, [] {});
    if (loaded && !up && consent().can_request_ads() &&
        ads().app_state() == lp::AppState::kForeground) {
      rewarded_due_ = frames_ + kRewardedFrames;
      ++figures_.rewarded_asks_checked;
    }
  }

  void click() {
    if (!ads().tap()) return;
    note("tap an ad");
    last_click_ = now();
    if (chance(0.7)) {
      run(pick(0, 90));  // the ad's page opens in the browser
      leave_and_back();
    }
  }

  void full_screen_event() {
    switch (pick(0, 3)) {
      case 0:
      case 1:
        if (ads().close_full_screen()) {
          note("close the full-screen ad");
          check_closes();
        }
        break;
      case 2:
        if (ads().earn_reward()) note("earn the reward");
        break;
      default:
        click();
        break;
    }
  }

  void sdk_setting() {
    lp::AdsSimulation& sim = ads().simulation();
    switch (pick(0, 2)) {
      case 0: {
        const int kind = pick(0, lp::kAdKindCount - 1);
        sim.fill[static_cast<std::size_t>(kind)] = chance(0.7);
        note("fill " + std::string(lp::ad_kind_name(static_cast<lp::AdKind>(kind))) +
             (sim.fill[static_cast<std::size_t>(kind)] ? " on" : " off"));
        break;
      }
      case 1: {
        const lp::Ticks latencies[] = {0,           kFrame,      kSecond / 5,
                                       kSecond / 2, 2 * kSecond, 5 * kSecond};
        sim.latency = latencies[pick(0, 5)];
        note("latency " + std::to_string(lp::to_seconds(sim.latency)));
        break;
      }
      default:
        close_at_once_ = !close_at_once_;
        note(close_at_once_ ? "close at once on" : "close at once off");
        break;
    }
  }

  // The player gives or takes back consent: in the settings' privacy
  // options (on the menu), else as the consent SDK comes to hold it.
  void consent_change() {
    if (chance(0.5) && press("MainMenuController", "Setting")) {
      consent().simulation().form = lp::FormAnswer::kAsk;
      if (press("MainMenuController", "PrivacyOptions")) {
        run(pick(30, 90));  // the form comes up after the consent SDK's latency
        const bool withdraw = chance(0.6);
        if (consent().answer_form(withdraw ? lp::FormAnswer::kWithdraw : lp::FormAnswer::kAccept)) {
          note(withdraw ? "privacy options: withdraw" : "privacy options: accept");
        }
        run(pick(1, 10));
      }
      press("MainMenuController", "save");
      return;
    }
    const lp::ConsentStatus statuses[] = {lp::ConsentStatus::kObtained,
                                          lp::ConsentStatus::kRequired,
                                          lp::ConsentStatus::kNotRequired};
    const lp::ConsentStatus s = statuses[pick(0, 2)];
    consent().set_status(s);
    note("consent " + std::string(lp::consent_status_name(s)));
  }

  // --- invariants

  bool any_full_screen() {
    const AdmobManager& m = manager();
    return m.isShowingAppopen || m.isShowingInterstitial || m.isShowingRewarded ||
           m.isShowingRewardedInterstitial || ads().screen().full_screen.has_value();
  }

  // A full-screen ad that went off the screen since the last look.
  void check_closes() {
    const bool up = ads().screen().full_screen.has_value();
    if (was_full_screen_ && !up) last_close_ = now();
    was_full_screen_ = up;
  }

  void check() {
    if (!asks_) return;  // the splash's first frame
    const AdmobManager& m = manager();
    const lp::AdsScreen screen = ads().screen();
    const bool allowed = consent().can_request_ads();
    const int flags = m.isShowingAppopen + m.isShowingInterstitial + m.isShowingRewarded +
                      m.isShowingRewardedInterstitial;
    if (flags > 1) fault("two full-screen ads at once (" + std::to_string(flags) + " marked up)");
    const bool up = flags > 0 || screen.full_screen.has_value();

    // A full-screen ad that came up.
    just_up_ =
        screen.full_screen && (!was_full_screen_ || screen.full_screen->number != last_number_);
    if (just_up_) {
      const lp::AdKind kind = screen.full_screen->kind;
      last_number_ = screen.full_screen->number;
      ++figures_.full_screen_shown[static_cast<int>(kind)];
      note(std::string("up: ") + std::string(lp::ad_kind_name(kind)));
      if (!allowed) fault("a full-screen ad shown without consent");
      if ((kind == lp::AdKind::kInterstitial || kind == lp::AdKind::kAppOpen) && last_close_ &&
          now() - *last_close_ < kFullScreenRest) {
        fault(std::string(lp::ad_kind_name(kind)) + " " +
              std::to_string(lp::to_seconds(now() - *last_close_)) +
              " s after the last full-screen ad closed");
      }
      if (kind == lp::AdKind::kAppOpen && back_from_ad_page_) {
        fault("an app-open ad on the return from an ad's page");
      }
      // The game shows none at start-up: only a return from the background
      // (not of the window's focus) brings one, 0.3 s later.
      if (kind == lp::AdKind::kAppOpen && !(last_return_ && now() - *last_return_ <= kSecond)) {
        fault("an app-open ad not on a return from the background");
      }
      if (kind == lp::AdKind::kRewarded) rewarded_due_.reset();
    }
    check_closes();
    if (rewarded_due_ && frames_ >= *rewarded_due_) {
      fault("a rewarded ad asked for while loaded was not shown");
      rewarded_due_.reset();
    }

    // Banners.
    for (int s = 0; s < kSlots; ++s) {
      const bool shown = ads().banner_state(s) == lp::BannerState::kShown;
      const auto i = static_cast<std::size_t>(s);
      if (shown && !banner_shown_[i]) {
        ++figures_.banners_shown;
        if (!allowed) fault("banner " + std::to_string(s) + " came on screen without consent");
      }
      banner_shown_[i] = shown;
      if (!shown || screen.app_in_background) continue;
      if (!asks_->wanted[i]) {
        fault("banner " + std::to_string(s) + " on screen, the game asked it hidden");
      }
      if (up) fault("banner " + std::to_string(s) + " on screen under a full-screen ad");
    }

    check_loads(m, allowed);

    // Uncovered once no ad is up.
    clear_frames_ = up || screen.app_in_background ? 0 : clear_frames_ + 1;
    if (clear_frames_ >= kUncoverFrames) {
      if (world().covered()) fault("the game still covered with no ad up");
      const lp::Object* black = AdsController::Instance->BlackBackgroundImage.get();
      if (black && black->active_in_hierarchy()) fault("the black backdrop up with no ad up");
    }
  }

  // A load made while the last of the same slot or unit may still be in
  // flight: its answer is due the latency after it was asked for (or later,
  // while the SDK starts), in the first frame at or after that.
  void check_loads(const AdmobManager& m, bool allowed) {
    const lp::Ticks latency = ads().simulation().latency;
    int banner_requests = 0;
    for (int s = 0; s < kSlots && static_cast<std::size_t>(s) < m._bannerViews.size(); ++s) {
      const auto i = static_cast<std::size_t>(s);
      const lp::BannerView* view = m._bannerViews[i].get();
      const int loads = view ? view->loads() : 0;
      int made = 0;
      if (view != views_[i]) {
        made = loads;
      } else if (view) {
        made = loads - view_loads_[i];
      }
      views_[i] = view;
      view_loads_[i] = loads;
      if (made == 0) continue;
      banner_requests += made;
      if (made > 1 || now() + kFrame < banner_due_[i]) {
        fault("banner " + std::to_string(s) + " loaded again while its load was in flight");
      }
      banner_due_[i] = now() + latency;
    }
    const int banner_total = ads().load_requests(lp::AdKind::kBanner);
    if (banner_total - loads_seen_[0] > banner_requests) {
      fault("a banner view loaded and replaced within one frame");
    }
    for (int k = 0; k < lp::kAdKindCount; ++k) {
      const int total = ads().load_requests(static_cast<lp::AdKind>(k));
      const int made = total - loads_seen_[k];
      loads_seen_[k] = total;
      if (made == 0) continue;
      if (!allowed)
        fault(std::string(lp::ad_kind_name(static_cast<lp::AdKind>(k))) +
              " loaded without consent");
      if (k == 0) continue;
      if (made > 1 || now() + kFrame < due_[k]) {
        fault(std::string(lp::ad_kind_name(static_cast<lp::AdKind>(k))) +
              " loaded again while its load was in flight");
      }
      due_[k] = now() + latency;
    }
  }

  // --- the record

  void note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f s: ", lp::to_seconds(now()));
    trail_.push_back(at + what);
    if (trail_.size() > 24) trail_.pop_front();
  }

  void fault(const std::string& what) {
    if (fault_) return;
    char at[64];
    std::snprintf(at, sizeof at, "frame %lld (%.2f s): ", static_cast<long long>(frames_),
                  session_ ? lp::to_seconds(now()) : 0.0);
    fault_ = at + what;
  }

  std::string report() const {
    std::string out = "seed " + std::to_string(seed_) + ": " + *fault_ + "\n  before it:\n";
    for (const auto& t : trail_) out += "    " + t + "\n";
    out += "  alone: LPLATE_AD_SEED=" + std::to_string(seed_) +
           " LPLATE_AD_SEQUENCES=1 ad_property_test\n";
    return out;
  }

  std::uint64_t seed_;
  std::mt19937_64 rng_;
  Figures& figures_;
  lp::test::ScratchDir dir_{"lp_ad_property"};
  lp::Log log_;
  std::unique_ptr<LplateSession> session_;
  lp::Ref<GameAsks> asks_;
  std::int64_t frames_ = 0;
  std::optional<std::string> fault_;
  std::deque<std::string> trail_;

  bool close_at_once_ = false;
  bool just_up_ = false;  // a full-screen ad came up in the last frame
  bool was_full_screen_ = false;
  int last_number_ = 0;
  std::optional<lp::Ticks> last_close_;
  std::optional<lp::Ticks> last_click_;
  std::optional<lp::Ticks> last_return_;  // from the background
  bool away_on_ad_page_ = false;
  bool back_from_ad_page_ = false;
  std::optional<std::int64_t> rewarded_due_;
  int clear_frames_ = 0;
  bool banner_shown_[kSlots] = {};
  const lp::BannerView* views_[kSlots] = {};
  int view_loads_[kSlots] = {};
  lp::Ticks banner_due_[kSlots] = {};
  int loads_seen_[lp::kAdKindCount] = {};
  lp::Ticks due_[lp::kAdKindCount] = {};
};

TEST(AdProperty, EveryMomentHolds) {
  const int sequences = env_int("LPLATE_AD_SEQUENCES", 240);
  const int first = env_int("LPLATE_AD_SEED", 1);
  Figures figures;
  std::vector<std::string> faults;
  for (int k = 0; k < sequences; ++k) {
    Sequence sequence(static_cast<std::uint64_t>(first + k), figures);
    if (auto f = sequence.play()) {
      faults.push_back(*f);
      if (faults.size() >= kFaultsShown) break;
    }
  }
  std::printf(
      "%d sequences, %lld frames; full-screen ads shown: %d interstitial, %d rewarded, %d "
      "rewarded interstitial, %d app open; %d banner appearances; %d rewarded asks while "
      "loaded; %zu faults\n",
      figures.sequences, static_cast<long long>(figures.frames), figures.full_screen_shown[1],
      figures.full_screen_shown[2], figures.full_screen_shown[3], figures.full_screen_shown[4],
      figures.banners_shown, figures.rewarded_asks_checked, faults.size());
  for (const auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace lplate
