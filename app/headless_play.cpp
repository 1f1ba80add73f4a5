/*
 * Plays one parking level from a generated automation script. headless_play() picks the level from
 * the store, writes the script to a temporary file and runs it through lp::run_script(). The
 * session that the runner drives is wrapped in ProgressSession, which forwards to the real one and
 * prints as frames pass. The same open store serves both the level choice and the session.
 */
#include "app/headless_play.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/lplate_session.h"
#include "core/scene_index.h"
#include "core/store_keys.h"
#include "platform/engine/object.h"
#include "platform/headless/runner.h"
#include "platform/store/data_dir.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

const char* scene_name(int index) {
  switch (index) {
    case kSplashScene:
      return "splash";
    case kMenuScene:
      return "menu";
    case kModeOneScene:
      return "parking levels";
    case kModeTwoScene:
      return "traffic-school levels";
    default:
      return "?";
  }
}

// The player's route to a parking level, as automation commands: the same
// buttons and operations a player reaches, with the autopilot at the wheel.
// Interstitials are left unfilled: nobody is there to close them.
std::string play_script(int level) {
  // The commands depend on their order: the menu steps must lead to scene 2 before GameManager can
  // be pressed, and the autopilot goes on only once the driving UI is visible. For level 3 the
  // selection line ends in "level3". Each "within" bounds its wait, the longest being 185 for the
  // drive itself.
  std::ostringstream s;
  s << "ads fill interstitial off\n"
       "wait 1.5\n"
       "press MainMenuController.startEngine\n"
       "wait 6.7\n"
       "call MainMenuController.Play\n"
       "frames 1\n"
       "call MainMenuController.SelectButton\n"
       "call Characterselection.Next\n"
       "call MainMenuController.Mode1\n"
       "call MainMenuController.LevelSelection \"level"
    << level
    << "\"\n"
       "wait until scene 2 within 3\n"
       "frames 1\n"
       "press GameManager.engineOnCall\n"
       "wait until visible GameManager.AllUI true within 1.1\n"
       "autopilot on\n"
       "wait until visible GameManager.CompletePanel true within 185\n"
       "autopilot off\n"
       "wait 1\n";
  return s.str();
}

// Prints the session's progress every `every` of game-clock real time.
class ProgressSession final : public lp::GameSession {
 public:
  explicit ProgressSession(std::unique_ptr<lp::GameSession> inner) : inner_(std::move(inner)) {}

  lp::World& world() override { return inner_->world(); }
  bool running() const override { return inner_->running(); }
  bool quit_requested() const override { return inner_->quit_requested(); }
  void apply_setting(const std::string& k, const std::string& v) override {
    inner_->apply_setting(k, v);
  }
  lp::ObjectRef alias(const std::string& name) override { return inner_->alias(name); }

  void frame(lp::Ticks real_dt) override {
    // The real frame runs first, so the lines below describe the state it left behind.
    inner_->frame(real_dt);
    const lp::World& w = inner_->world();
    const auto& t = w.time();
    // scene_ starts at -1, so the first scene is announced as well as every later change of index.
    if (w.scene_index() != scene_) {
      scene_ = w.scene_index();
      std::printf("[%7.2f s] scene %d (%s)\n", t.realtime(), scene_, scene_name(scene_));
    }
    // next_report_ starts at 0, so the first frame reports at once. The next time is counted from
    // the current frame, not from the time that was due: a report at 5.02 s puts the following one
    // at 10.02 s or later.
    if (t.since_start_real < next_report_) return;
    next_report_ = t.since_start_real + lp::kTicksPerSecond * 5;
    const auto* store = w.find_service<lp::Store>();
    std::printf("[%7.2f s] coins %d", t.realtime(), store ? store->get_int(kCoinKey) : 0);
    // The position is left out while the alias gives no object, as when no car is present.
    if (lp::Object* car = inner_->alias("car").get()) {
      const auto p = car->position();
      std::printf(", car at (%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    }
    std::printf("\n");
    // Flushed so that progress shows promptly even when standard output is a pipe or a file.
    std::fflush(stdout);
  }

 private:
  std::unique_ptr<lp::GameSession> inner_;
  int scene_ = -1;
  lp::Ticks next_report_ = 0;
};

}  // namespace

int headless_play(const CommandLine& cl) {
  const std::filesystem::path data_dir =
      cl.data_dir.empty() ? lp::default_data_dir() : std::filesystem::path(cl.data_dir);
  // Opened once, here, for the level to play and for the game itself, so
  // that what the store finds at the start is said once, on the terminal.
  lp::Log store_log;
  store_log.add_sink(lp::stderr_sink(lp::LogLevel::kWarning));
  const std::shared_ptr<lp::Store> store = lp::Store::open(data_dir, store_log);
  // "levels" is the highest unlocked level (0 on a fresh install).
  const int level = std::clamp(store->get_int(kLevelsKey), 1, 10);
  std::printf("lplate headless: parking level %d, progress in %s\n", level, data_dir.c_str());

  // The process id in the name keeps runs going on at the same time from overwriting each other's
  // script.
  const auto script = std::filesystem::temp_directory_path() /
                      ("lplate-play-" + std::to_string(getpid()) + ".auto");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the runner reads it.
  std::ofstream(script) << play_script(level);

  lp::RunnerOptions options;
  options.script = script.string();
  options.data_dir = data_dir;
  options.log_sink = [](const lp::LogLine& line) {
    std::printf("%s%s\n",
                line.level == lp::LogLevel::kError ? "  error: " : "  log: ", line.text.c_str());
  };
  const lp::SessionFactory inner = lplate_session_factory(store);
  // inner is captured by reference, so this factory must not be used after headless_play()
  // returns.
  const lp::SessionFactory factory = [&inner](const lp::SessionConfig& c, lp::Log& log) {
    return std::unique_ptr<lp::GameSession>(std::make_unique<ProgressSession>(inner(c, log)));
  };
  // The script's results are held back and printed only when the level was not completed.
  std::ostringstream results;
  const int status = lp::run_script(options, factory, results);
  std::filesystem::remove(script);
  if (status == 0) {
    std::printf("level %d completed\n", level);
  } else {
    std::printf("level %d not completed:\n%s", level, results.str().c_str());
  }
  return status;
}

}  // namespace lplate
