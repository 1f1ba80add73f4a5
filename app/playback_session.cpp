#include "app/playback_session.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>

#include "app/level_recording.h"
#include "app/replay_leave.h"
#include "core/store_keys.h"
#include "levels/shared/level_run.h"
#include "platform/sdk/analytics/analytics_settings.h"
#include "platform/store/store.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lplate {

// A scratch data directory, removed with everything in it.
class PlaybackSession::Scratch {
 public:
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lplate-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

PlaybackSession::PlaybackSession(lp::Replay run, lp::Log& log, Use use)
    : run_(std::move(run)), use_(use), scratch_(std::make_unique<Scratch>()) {
  if (scratch_->path().empty()) {
    error_ = "no scratch directory to play it in";
    return;
  }
  const lp::ReplayHeader& h = run_.header;
  store_ = lp::Store::open(scratch_->path(), log);
  store_->set_int(kCoinKey, h.start_coins);
  store_->set_int(kAdsRemovedKey, 1);
  store_->set_int(kPlayerKey, h.driver);
  lp::SessionConfig config;  // no data directory: the SDKs keep no files
  // The analytics SDK stays unavailable.
  config.settings[std::string(lp::kAnalyticsStatus.key)] = "1";
  session_ = std::make_unique<LplateSession>(
      config, log, store_, [](lp::Registry& r) { r.add<ReplayLeave>(); }, /*record=*/false);
  session_->world().add_service<CarryOver>(std::make_shared<RecordedCarryOver>(h));
  player_ = std::make_unique<lp::ReplayPlayer>(*session_, run_);
  if (!start()) error_ = "the level's scene did not load";
}

PlaybackSession::~PlaybackSession() {
  player_.reset();
  session_.reset();  // before its store, before the scratch directory
  store_.reset();
}

int PlaybackSession::coins_earned() const {
  return store_->get_int(kCoinKey) - run_.header.start_coins;
}

bool PlaybackSession::start() {
  if (!player_->start()) return false;
  if (const auto* d = session_->world().find_service<lp::Driving>()) {
    controls_ = d->controls_state();
  }
  budget_ = 0.0;
  ended_for_ = 0;
  return true;
}

bool PlaybackSession::over() const {
  const lp::Object* back = back_.get();
  const ReplayLeave* leave = back ? back->get_component<ReplayLeave>() : nullptr;
  return use_ == Use::kInGame &&
         (left_ || (leave && leave->pressed()) || ended_for_ >= lp::to_ticks(kEndHold));
}

void PlaybackSession::show_controls() {
  lp::World& world = session_->world();
  // A rectangle of the layer, by where it lies in its parent (reference pixels), in a colour
  // (clear for the sheet, which only catches the clicks).
  struct Place {
    glm::vec2 anchor_min, anchor_max, pivot{0.5f, 0.5f}, position{0.0f, 0.0f}, size{0.0f, 0.0f};
  };
  const auto plate = [&](const char* name, const lp::ObjectRef& parent, const Place& at,
                         const lp::Color& color) {
    lp::ObjectRef o = world.create_object(name, parent);
    auto& r = o->add_component<lp::Rect>();
    r.anchor_min = at.anchor_min;
    r.anchor_max = at.anchor_max;
    r.pivot = at.pivot;
    r.position = at.position;
    r.size = at.size;
    o->add_component<lp::Image>().color = color;
    return o;
  };
  // The playback's own layer, over the level (created after it, so drawn last and first to
  // catch a click): a clear sheet that keeps the window's clicks from the level, the bar and
  // a line saying where the run is and which keys steer the playback.
  lp::ObjectRef sheet = plate("ReplayPlayback", {}, {{0.0f, 0.0f}, {1.0f, 1.0f}}, {0, 0, 0, 0});
  // A dark strip along the bottom under the bar and its line, so that they read over whatever
  // the level shows there (its hints, the road's markings).
  plate("Strip", sheet, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 74.0f}},
        {0.05f, 0.07f, 0.12f, 1.0f});
  lp::ObjectRef bar = plate(
      "Bar", sheet, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 18.0f}, {-160.0f, 12.0f}},
      {0.0f, 0.0f, 0.0f, 0.55f});
  fill_ = plate("Played", bar, {{0.0f, 0.0f}, {0.0f, 1.0f}}, {1.0f, 0.78f, 0.2f, 1.0f});
  // The line above the bar, in fields a script can read: "Replay  mode 1 level 3", then
  // "playing", "paused" or "end", the speed, the time, the keys.
  const auto field = [&](const char* name, float x, float width, const char* align) {
    lp::ObjectRef o = world.create_object(name, sheet);
    auto& r = o->add_component<lp::Rect>();
    r.anchor_min = r.anchor_max = {0.0f, 0.0f};
    r.pivot = {0.0f, 0.0f};
    r.position = {x, 36.0f};
    r.size = {width, 28.0f};
    auto& text = o->add_component<lp::Text>();
    text.font_size = 20.0f;
    text.align = align;
    return o;
  };
  title_ = field("Title", 80.0f, 250.0f, "left");
  state_ = field("State", 330.0f, 90.0f, "left");
  speed_text_ = field("Speed", 420.0f, 70.0f, "left");
  time_ = field("Time", 490.0f, 190.0f, "left");
  lp::ObjectRef keys = field("Keys", 680.0f, 520.0f, "right");
  keys->get_component<lp::Text>()->text = use_ == Use::kInGame
                                              ? "P pause  . step  1-5 speed  R restart  Esc back"
                                              : "P pause  . step  1-5 speed  R restart";
  if (use_ != Use::kInGame) return;
  // In the game, Back at the strip's right end: Esc for a mouse or a finger.
  back_ = plate("Back", sheet,
                {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-6.0f, 13.0f}, {68.0f, 48.0f}},
                {0.24f, 0.44f, 0.56f, 1.0f});
  back_->add_component<ReplayLeave>();
  back_->add_component<lp::Button>().onClick.push_back(
      {back_, std::string(ReplayLeave::kClassName), "Leave", {}});
  lp::ObjectRef label = world.create_object("Label", back_);
  auto& label_rect = label->add_component<lp::Rect>();
  label_rect.anchor_min = {0.0f, 0.0f};
  label_rect.anchor_max = {1.0f, 1.0f};
  label_rect.size = {0.0f, 0.0f};
  auto& label_text = label->add_component<lp::Text>();
  label_text.text = "Back";
  label_text.font_size = 20.0f;
}

void PlaybackSession::show_progress() {
  const double total = lp::to_seconds(run_.end.real_time);
  const double now = lp::to_seconds(player_->level_time());
  // Made at the window's first frame, and again after a restart's scene load.
  if (!fill_ || !time_) show_controls();
  if (auto* rect = fill_->get_component<lp::Rect>()) {
    rect->anchor_max.x = total > 0.0 ? static_cast<float>(std::clamp(now / total, 0.0, 1.0)) : 1.0f;
  }
  const auto set = [](const lp::ObjectRef& o, const std::string& line) {
    if (auto* text = o->get_component<lp::Text>()) text->text = line;
  };
  char line[96];
  std::snprintf(line, sizeof line, "Replay  mode %d level %d", run_.header.mode + 1,
                run_.header.level);
  set(title_, line);
  set(state_, player_->done() ? "end" : paused_ ? "paused" : "playing");
  std::snprintf(line, sizeof line, "%gx", speed_);
  set(speed_text_, line);
  std::snprintf(line, sizeof line, "%.2f / %.2f s", now, total);
  set(time_, line);
}

void PlaybackSession::play_one() {
  lp::World& world = session_->world();
  lp::Driving* driving = world.find_service<lp::Driving>();
  // The window's driving keys reach the car's controls between frames: undone.
  if (driving) driving->restore_controls(controls_);
  player_->next_frame([&world] { return level_state_hash(world); });
  if (driving) controls_ = driving->controls_state();
  if (pause_at_ >= 0 && player_->level_time() >= pause_at_) {
    paused_ = true;
    pause_at_ = -1;
  }
}

void PlaybackSession::frame(lp::Ticks real_dt) {
  if (!paused_) budget_ += static_cast<double>(real_dt) * speed_;
  while (!paused_ && !player_->done() &&
         budget_ >= static_cast<double>(player_->coming_frame_length())) {
    budget_ -= static_cast<double>(player_->coming_frame_length());
    play_one();
  }
  if (step_ && !player_->done()) play_one();
  step_ = false;
  if (player_->done()) {
    budget_ = 0.0;
    ended_for_ += real_dt;
  }
  show_progress();
}

bool PlaybackSession::back() {
  if (use_ == Use::kInGame) {
    left_ = true;
  } else {
    paused_ = !paused_;
  }
  return true;
}

bool PlaybackSession::key(const std::string& name) {
  static constexpr double kSpeeds[] = {0.25, 0.5, 1.0, 2.0, 4.0};
  if (name == "P") {
    paused_ = !paused_;
    return true;
  }
  if (name == ".") {
    paused_ = true;
    step_ = true;
    return true;
  }
  if (name.size() == 1 && name[0] >= '1' && name[0] <= '5') {
    speed_ = kSpeeds[name[0] - '1'];
    return true;
  }
  if (name == "R") {
    start();
    return true;
  }
  return false;
}

}  // namespace lplate
