// A whole parking level played headless: the game's own scenes, the chosen
// car driven by the autopilot from its start to the parking finish, until the
// level has completed. Reported per level and car:
//   x_realtime   game seconds played per second of this thread's CPU time, on
//                one core (the goal: 500 or more)
//   us_per_step  CPU microseconds per physics step, everything of the frame
//                included (50 steps a game second; 500 x leaves 40 us)
//   x_wall       the same ratio by the wall clock, which a busy machine lowers
// The timed span starts with the level scene and ends with the completion.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>

#include "app/lplate_session.h"
#include "core/scene_index.h"
#include "frontend/main_menu_controller.h"
#include "levels/parking/game_manager.h"
#include "platform/engine/log.h"
#include "platform/sdk/ads/ads_settings.h"
#include "platform/vehicle/driving.h"
#include "tests/support/scratch_dir.h"

namespace lplate {
namespace {

using lp::test::ScratchDir;

constexpr double kMaxLevelSeconds = 170.0;  // inside the countdown

double thread_cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void frames_until(LplateSession& s, const std::function<bool()>& done, double max_seconds) {
  const auto limit = static_cast<long>(max_seconds * 60.0);
  for (long i = 0; i < limit && !done(); ++i) s.frame(lp::kHeadlessFrame);
}

void BM_ParkingLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int car = static_cast<int>(state.range(1));
  double game_seconds = 0.0;
  double wall_seconds = 0.0;
  double cpu_seconds = 0.0;
  double steps = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDir dir("lp_level_bench");
    lp::Log log;
    log.set_keep_limit(64);
    // No interstitial fills, so that none covers the game on the way.
    LplateSession session(
        {.data_dir = dir.path(),
         .settings = {{std::string(lp::ads_fill_setting(lp::AdKind::kInterstitial).key), "off"}}},
        log);
    lp::World& world = session.world();
    frames_until(
        session, [&] { return world.scene_index() == kMenuScene; }, 5.0);
    session.frame(lp::kHeadlessFrame);
    // The garage registers its choice when it first shows.
    MainMenuController& menu = MainMenuController::carry_over();
    world.call_op(menu, "Play");
    session.frame(lp::kHeadlessFrame);
    if (const lp::ClassInfo* garage = world.registry().find("playerSelection")) {
      if (auto c = garage->class_ref ? garage->class_ref() : nullptr) {
        garage->field("currentCar")->set(*c, lp::Value(car));
      }
    }
    menu.ModeNum = 0;
    menu.leveslNo = level;
    world.load_scene(kModeOneScene);
    // The scene, then its deferred set-up that shows the level and its route.
    session.frame(lp::kHeadlessFrame);
    session.frame(lp::kHeadlessFrame);
    // The car drives once the engine start has shown the driving controls.
    if (GameManager::Intance) world.call_op(*GameManager::Intance, "engineOnCall");
    frames_until(
        session, [] { return GameManager::Intance && GameManager::Intance->AllUI->active_self(); },
        2.0);
    if (world.scene_index() != kModeOneScene || !world.service<lp::Driving>().set_autopilot(true)) {
      state.SkipWithError("the level scene or its route is missing");
      break;
    }
    const lp::Ticks start = world.time().since_start_scaled;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = thread_cpu_seconds();
    frames_until(
        session, [] { return GameManager::Intance && GameManager::Intance->completed(); },
        kMaxLevelSeconds);
    const double c1 = thread_cpu_seconds();
    const auto t1 = std::chrono::steady_clock::now();
    state.PauseTiming();
    if (!GameManager::Intance || !GameManager::Intance->completed()) {
      state.SkipWithError("the autopilot did not complete the level");
      break;
    }
    const double played = lp::to_seconds(world.time().since_start_scaled - start);
    game_seconds += played;
    wall_seconds += std::chrono::duration<double>(t1 - t0).count();
    cpu_seconds += c1 - c0;
    steps += played * 50.0;
    state.ResumeTiming();
  }
  if (cpu_seconds > 0.0 && wall_seconds > 0.0) {
    state.counters["x_realtime"] = game_seconds / cpu_seconds;
    state.counters["us_per_step"] = cpu_seconds * 1e6 / steps;
    state.counters["x_wall"] = game_seconds / wall_seconds;
    state.counters["game_s"] = game_seconds / static_cast<double>(state.iterations());
  }
}

BENCHMARK(BM_ParkingLevel)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0}})
    ->Args({5, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace lplate
