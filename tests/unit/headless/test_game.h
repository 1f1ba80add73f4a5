// A tiny game for the runner's tests: a few components, scenes built in
// code, and a session with a real progress store in the data directory.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/game_session.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"
#include "tests/support/scratch_dir.h"

namespace lp::test {

// The game's "quit" switch: the session reports it, a component sets it.
struct QuitSwitch {
  bool requested = false;
};

// A behaviour with a class-wide reference, fields of every kind and
// operations of every argument kind.
class Keeper : public Component {
 public:
  static constexpr std::string_view kClassName = "Keeper";
  static void describe(ClassBuilder<Keeper>& c) {
    c.instance(&Keeper::Instance);
    c.field("coins", &Keeper::coins);
    c.field("speed", &Keeper::speed);
    c.field("title", &Keeper::title);
    c.field("ready", &Keeper::ready);
    c.field("target", &Keeper::target);
    c.field("label", &Keeper::label);
    c.field("icon", &Keeper::icon);
    c.field("items", &Keeper::items);
    c.field("panels", &Keeper::panels);
    c.op("Add", &Keeper::Add);
    c.op("Scale", &Keeper::Scale);
    c.op("Rename", &Keeper::Rename);
    c.op("Ready", &Keeper::Ready);
    c.op("Reset", &Keeper::Reset);
    c.op("Quit", &Keeper::Quit);
    c.op("Announce", &Keeper::Announce);
  }
  void awake() override { Instance = owner().get_shared<Keeper>(); }

  void Add(int n) { coins += n; }
  void Scale(float f) { speed *= f; }
  void Rename(std::string s) { title = std::move(s); }
  void Ready(bool b) { ready = b; }
  void Reset() { coins = 0; }
  void Quit() { world().service<QuitSwitch>().requested = true; }
  void Announce() { log().info("coins " + std::to_string(coins)); }

  inline static std::shared_ptr<Keeper> Instance;

  int coins = 0;
  float speed = 1.0f;
  std::string title = "start";
  bool ready = false;
  ObjectRef target;
  Ref<Text> label;
  SpriteName icon{"coin"};
  std::vector<int> items{10, 20, 30};
  std::vector<ObjectRef> panels;
};

// Counts its frames; there are two of these in the game scene, and no
// class-wide reference, so "Ticker" alone names none.
class Ticker : public Component {
 public:
  static constexpr std::string_view kClassName = "Ticker";
  static void describe(ClassBuilder<Ticker>& c) { c.field("frames", &Ticker::frames); }
  void update() override { ++frames; }
  int frames = 0;
};

// Loads scene `next` after `seconds` of game time.
class Loader : public Component {
 public:
  static constexpr std::string_view kClassName = "Loader";
  static void describe(ClassBuilder<Loader>& c) {
    c.field("next", &Loader::next);
    c.field("seconds", &Loader::seconds);
  }
  void start() override {
    if (next >= 0) start_sequence(LoadLater());
  }
  int next = -1;
  float seconds = 1.0f;

 private:
  Sequence LoadLater() {
    co_await Wait{seconds};
    world().load_scene(next);
  }
};

// Everything a session needs from the test: the registry (which outlives
// sessions, as the app's does) and the scenes, and a place for scripts.
class TestGame {
 public:
  TestGame();

  // Scene 0 is the menu: a Keeper, texts, buttons, a slider, an image, tags
  // and a Loader to scene `menu_next` after 1 s (-1: it stays). Scene 1: two
  // Tickers and a car. Scene 2 fails to load.
  int menu_next = -1;
  Registry registry;
  std::vector<std::filesystem::path> data_dirs;  // of every session started
  int sessions_alive = 0;
  std::int64_t last_frame_count = -1;  // frames the last session ran, when it ended

  SessionFactory factory();
  bool build(World& world, int index);

  // Runs `script` (the text of a script file) through run_script; returns
  // the exit status and leaves the output in `output`.
  int run(const std::string& script, std::string& output, std::filesystem::path data_dir = {});
  // As run, as the game in a window runs it: the window's commands allowed.
  int run_windowed(const std::string& script, std::string& output);
  // "<script file>:<line>", as the runner's lines start.
  std::string at(int line) const;
  std::string file() const { return script_.string(); }
  const std::filesystem::path& scratch() const { return scratch_.path(); }

 private:
  int run_as(const std::string& script, std::string& output, std::filesystem::path data_dir,
             bool windowed);

  ScratchDir scratch_{"lp_headless_test"};
  std::filesystem::path script_;
};

class TestSession : public GameSession {
 public:
  TestSession(TestGame& game, const SessionConfig& config, Log& log);
  ~TestSession() override;
  World& world() override { return *world_; }
  void frame(Ticks real_dt) override { world_->step_frame(real_dt); }
  bool running() const override { return !world_->scene_failed() && !quit_->requested; }
  bool quit_requested() const override { return quit_->requested; }
  void apply_setting(const std::string& key, const std::string& value) override {
    world_->log().info("setting " + key + "=" + value);
  }
  ObjectRef alias(const std::string& name) override {
    return name == "car" ? world_->find_path("Car") : ObjectRef{};
  }
  void draw_every(int frames) override {
    world_->log().info("draw every " + std::to_string(frames));
  }

 private:
  TestGame& game_;
  std::shared_ptr<QuitSwitch> quit_;
  std::unique_ptr<World> world_;
};

}  // namespace lp::test
