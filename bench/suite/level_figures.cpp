// Simulation speed of the levels headless, through the real session: game
// seconds played per CPU second of the process (the goal, 7500x, leaves
// 2.2 us of work per 1/60 s frame, the level's scene load included); per
// wall second beside it, which a busy machine lowers. The timed span runs
// from the level's scene load to its end: completed, failed, or the cap past
// the 180 s countdown. All levels are played in one session, one after the
// other through the main menu, as a player plays them: scene files are read
// at their first load only.
//
// Parking levels (scene 2): belt and engine, then the autopilot drives. Traffic
// levels (scene 3): the cutscene plays, the engine button is pressed when it
// shows, then the autopilot drives. A level that is not in the scene yet is
// reported as such, not measured.
#include <sys/resource.h>

#include <chrono>
#include <map>
#include <string>

#include "bench/suite/game_run.h"
#include "bench/suite/suite_figures.h"
#include "core/scene_index.h"
#include "frontend/main_menu_controller.h"
#include "levels/parking/game_manager.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/sdk/ads/ads_settings.h"
#include "platform/vehicle/driving.h"

namespace lplate::bench {
namespace {

constexpr double kGoal = 7500.0;  // x real time
constexpr const char* kGoalText = ">= 7500x";
constexpr double kCapSeconds = 190.0;  // past the countdown and its 2.1 s fail delay
constexpr double kCutsceneCap = 40.0;  // s of game time for a cutscene to end
constexpr double kEngineStart = 1.2;   // s from the engine button to driving off
constexpr int kParkingLevels = 10;
constexpr int kTrafficLevels = 5;

struct LevelRun {
  std::string missing;  // why the level could not be run; empty if it ran
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  double cpu_seconds = 0.0;  // of the whole process, all its threads
  std::string outcome;       // "completed", "failed", "still running"
};

double process_cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

bool fail_shown() {
  if (GameManager::Intance) return GameManager::Intance->failed();
  if (GamePlayController::Instance) {
    const lp::ObjectRef& panel = GamePlayController::Instance->FailPanel;
    return panel && panel->active_in_hierarchy();
  }
  return false;
}

bool finished() {
  if (GameManager::Intance) return GameManager::Intance->completed();
  if (GamePlayController::Instance) return GamePlayController::Instance->finished();
  return false;
}

// The timed span: from the level's scene load to its end. The frames run, or
// 0 with `missing` set. Not inlined, so that a profiler can count it alone.
[[gnu::noinline]] long play_level(GameRun& run, int mode, bool drive, std::string& missing) {
  lp::World& world = run.world();
  const int scene = mode == 0 ? kModeOneScene : kModeTwoScene;
  world.load_scene(scene);
  long frames = run.frames_until([&] { return world.scene_index() == scene; }, 5.0);
  frames += run.frames_until([] { return false; }, 2.0 / 60.0);  // awake and start ran
  if (world.scene_index() != scene) {
    missing = "scene " + std::to_string(scene) + " did not load";
    return 0;
  }
  if (mode == 0) {
    if (!GameManager::Intance) {
      missing = "scene 2 started no GameManager";
      return 0;
    }
    // The player's first steps: belt, engine, and the engine's start-up.
    world.call_op(*GameManager::Intance, "SeatBalt");
    world.call_op(*GameManager::Intance, "engineOnCall");
    frames += run.frames_until([] { return false; }, kEngineStart);
  }
  if (mode == 1) {
    if (!GamePlayController::Instance) {
      missing = "scene 3 started no GamePlayController";
      return 0;
    }
    frames += run.frames_until(
        [] {
          const lp::ObjectRef& button = GamePlayController::Instance->EngineBtn;
          return button && button->active_in_hierarchy();
        },
        kCutsceneCap);
    world.call_op(*GamePlayController::Instance, "LetsStarted");
  }
  if (drive && !world.service<lp::Driving>().set_autopilot(true)) {
    missing = "the level has no route for the autopilot";
    return 0;
  }
  frames += run.frames_until([] { return finished() || fail_shown(); }, kCapSeconds);
  return frames;
}

// mode 0: parking (scene 2); 1: traffic school (scene 3). From the main menu,
// and back to it.
LevelRun run_level(GameRun& run, int mode, int level, bool drive) {
  LevelRun r;
  lp::World& world = run.world();
  if (world.scene_index() != kMenuScene) {
    world.load_scene(kMenuScene);
    if (!run.reach_menu()) {
      r.missing = "the main menu never came back";
      return r;
    }
  }
  MainMenuController& carry = MainMenuController::carry_over();
  world.call_op(carry, "Play");  // the garage registers its car when it first shows
  run.frames_until([] { return false; }, 1.0 / 60.0);
  carry.ModeNum = mode;
  carry.leveslNo = level;
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  const double c0 = process_cpu_seconds();
  const long frames = play_level(run, mode, drive, r.missing);
  const auto t1 = Clock::now();
  r.cpu_seconds = process_cpu_seconds() - c0;
  if (!r.missing.empty()) return r;
  world.service<lp::Driving>().set_autopilot(false);  // the next level starts undriven
  r.game_seconds = static_cast<double>(frames) / 60.0;
  r.wall_seconds = std::chrono::duration<double>(t1 - t0).count();
  r.outcome = finished() ? "completed" : fail_shown() ? "failed" : "still running";
  return r;
}

void add_row(SuiteTable& table, const std::string& figure, const LevelRun& r) {
  if (!r.missing.empty()) {
    table.add({figure, r.missing, kGoalText, Verdict::kNotMeasured});
    return;
  }
  const double ratio = r.game_seconds / r.cpu_seconds;
  table.add({figure,
             fixed(ratio, 0) + "x (wall " + fixed(r.game_seconds / r.wall_seconds, 0) + "x; " +
                 fixed(r.game_seconds, 1) + " s game, " + r.outcome + ")",
             kGoalText, ratio >= kGoal ? Verdict::kPass : Verdict::kFail});
}

void add_total(SuiteTable& table, const std::string& figure, double game, double cpu) {
  if (cpu <= 0.0) return;
  table.add({figure, fixed(game / cpu, 0) + "x", kGoalText,
             game / cpu >= kGoal ? Verdict::kPass : Verdict::kFail});
}

}  // namespace

void add_level_figures(SuiteTable& table) {
  table.section("Levels headless, game time / CPU time, one session");
  // No interstitial fills, so that none covers the game on the way.
  GameRun run(std::map<std::string, std::string>{
      {std::string(lp::ads_fill_setting(lp::AdKind::kInterstitial).key), "off"}});
  if (!run.reach_menu()) {
    table.add({"levels", "the main menu never came", kGoalText, Verdict::kNotMeasured});
    return;
  }
  // One level unmeasured first: the process's first-time costs (code paged
  // in, the allocator's pools growing, the scene file read) are no level's.
  run_level(run, 0, 1, true);
  run_level(run, 1, 1, true);
  double game[2] = {0.0, 0.0};
  double cpu[2] = {0.0, 0.0};
  for (int mode = 0; mode < 2; ++mode) {
    const int count = mode == 0 ? kParkingLevels : kTrafficLevels;
    for (int level = 1; level <= count; ++level) {
      const LevelRun r = run_level(run, mode, level, true);
      add_row(table,
              std::string(mode == 0 ? "parking" : "traffic") + " level " + std::to_string(level) +
                  ", autopilot",
              r);
      if (r.missing.empty()) {
        game[mode] += r.game_seconds;
        cpu[mode] += r.cpu_seconds;
      }
    }
  }
  add_total(table, "parking levels together", game[0], cpu[0]);
  add_total(table, "traffic levels together", game[1], cpu[1]);
  add_total(table, "all 15 levels together", game[0] + game[1], cpu[0] + cpu[1]);
  // Nobody drives: the countdown runs out and fails the level.
  const int mode = cpu[0] > 0.0 ? 0 : 1;
  add_row(table,
          std::string(mode == 0 ? "parking" : "traffic") + " level 1 left to its 180 s time-out",
          run_level(run, mode, 1, false));
}

}  // namespace lplate::bench
