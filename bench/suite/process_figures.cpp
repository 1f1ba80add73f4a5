// The game as a player starts it: its own process, in a 1280x720 window on
// the display the suite runs on (scripts/bench.sh gives it Xvfb), and
// headless. From exec to the first drawn frame and to the menu's first frame
// (less the splash's 1.5 s), the CPU the real main menu takes while nobody
// touches it, frame times by scene on all cores, on four (with each scene's
// longest frame) and on two, and the peak memory of a level run windowed and
// headless. The floor program
// (bench/desktop/floor_window: SDL's GL renderer drawing the same kind of
// frame, and nothing else) runs beside it for the first drawn frame and the
// windowed memory, whose goals are read against it: most of either is the GL
// driver's, which the game cannot change.
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include "bench/suite/child_process.h"
#include "bench/suite/suite_figures.h"

namespace lplate::bench {
namespace {

constexpr double kSplashSeconds = 1.5;
constexpr double kStartGoalMs = 150.0;
constexpr double kFirstFrameGoalMs = 80.0;
constexpr double kIdleGoalCores = 0.3;
constexpr double kMemoryGoalMB = 100.0;     // headless
constexpr double kOverFloorGoalMB = 25.0;   // windowed, over the floor program's
constexpr int kStartRuns = 7;               // of each, the game's and the floor's, in turn
constexpr int kStartCores = 4;              // the start-up runs share them
constexpr double kFirstFrameSeconds = 1.0;  // well past the first frame, before the splash ends
constexpr int kFloorFrames = 1500;          // for its peak memory: a few seconds of drawing
constexpr double kP99GoalTwoCoresMs = 16.7;
constexpr double kP99GoalMoreCoresMs = 8.0;
// No frame longer than two at 60 Hz, scene changes included, on kChangeCores.
constexpr double kLongestGoalMs = 33.4;
constexpr int kChangeCores = 4;
// The intro: its start button (reference pixels, the window filling the
// 1280x720 screen), clicked once the splash has gone; the main menu panel
// shows 6.7 s later.
constexpr int kStartButtonX = 640;
constexpr int kStartButtonY = 560;
constexpr double kClickAt = 3.0;      // s after exec
constexpr double kMenuSettles = 8.0;  // s after the click
constexpr double kIdleSeconds = 3.0;  // of CPU measured on the still menu

using Clock = ChildProcess::Clock;

double ms_since_epoch(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// Sleeps until `seconds` after `from`.
void sleep_until(Clock::time_point from, double seconds) {
  std::this_thread::sleep_until(
      from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// "scene N: first frame presented at T ms" lines of --frame-times.
std::map<int, double> first_frames(const std::string& out) {
  std::map<int, double> at;
  const std::regex line(R"(scene (\d+): first frame presented at ([0-9.]+) ms)");
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
    at[std::stoi((*it)[1])] = std::stod((*it)[2]);
  }
  return at;
}

// The "floor: first frame presented at T ms" line of floor_window, -1 if none.
double floor_first_frame(const std::string& out) {
  std::smatch m;
  const std::regex line(R"(floor: first frame presented at ([0-9.]+) ms)");
  return std::regex_search(out, m, line) ? std::stod(m[1]) : -1.0;
}

// "scene N: F frames, median M ms, p99 P ms, longest L ms" lines of --frame-times:
// P by scene, or with `longest` L.
std::map<int, double> by_scene(const std::string& out, bool longest = false) {
  std::map<int, double> ms;
  const std::regex line(
      R"(scene (\d+): \d+ frames, median [0-9.e+-]+ ms, p99 ([0-9.e+-]+) ms(, longest ([0-9.e+-]+) ms)?)");
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
    if (longest && !(*it)[4].matched) continue;  // a build that does not print it
    ms[std::stoi((*it)[1])] = std::stod((*it)[longest ? 4 : 2]);
  }
  return ms;
}

double megabytes(long kib) {
  return static_cast<double>(kib) * 1024.0 / 1e6;
}

Verdict at_most(double value, double goal) {
  return value <= goal ? Verdict::kPass : Verdict::kFail;
}

std::string scratch_dir() {
  char name[] = "/tmp/lp_suite_data_XXXXXX";
  return mkdtemp(name) ? name : "/tmp";
}

void remove_dir(const std::string& dir) {
  run_program({"rm", "-rf", dir});
}

void menu_figures(SuiteTable& table, const std::string& game) {
  const std::string data = scratch_dir();
  ChildProcess run({game, "--data-dir", data, "--frame-times"}, {});
  sleep_until(run.exec_time(), kClickAt);
  run_program({"xdotool", "mousemove", "--sync", std::to_string(kStartButtonX),
               std::to_string(kStartButtonY), "click", "1"});
  sleep_until(Clock::now(), kMenuSettles);
  const double c0 = run.cpu_seconds();
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
  const double cores =
      (run.cpu_seconds() - c0) / std::chrono::duration<double>(Clock::now() - t0).count();
  run.terminate();
  const bool ended = run.wait(10.0);
  remove_dir(data);
  const std::map<int, double> first = first_frames(run.output());
  if (!ended || !first.contains(1)) {
    table.add({"exec to first menu frame", "the game did not run in a window", "",
               Verdict::kNotMeasured});
    return;
  }
  const double exec_ms = ms_since_epoch(run.exec_time());
  const double menu = first.at(1) - exec_ms - kSplashSeconds * 1000.0;
  table.add({"exec to first menu frame, less the splash's 1.5 s", fixed(menu, 0) + " ms",
             "<= 150 ms", at_most(menu, kStartGoalMs)});
  table.add({"main menu left alone, CPU", fixed(cores, 2) + " cores", "<= 0.3 core",
             at_most(cores, kIdleGoalCores)});
}

// Exec to the first presented frame, the game's and the floor program's in
// turn on the same `cpus`, kStartRuns of each: their medians.
void first_frame_figures(SuiteTable& table, const std::string& game, const std::string& floor,
                         const std::vector<int>& cpus) {
  std::vector<double> game_ms, floor_ms;
  for (int i = 0; i < kStartRuns; ++i) {
    const std::string data = scratch_dir();
    ChildProcess run({game, "--data-dir", data, "--frame-times"}, cpus);
    sleep_until(run.exec_time(), kFirstFrameSeconds);
    run.terminate();
    const bool ended = run.wait(10.0);
    remove_dir(data);
    const std::map<int, double> first = first_frames(run.output());
    if (ended && first.contains(0))
      game_ms.push_back(first.at(0) - ms_since_epoch(run.exec_time()));
    if (floor.empty()) continue;
    ChildProcess bare({floor, "--frames", "2"}, cpus);
    const double at = bare.wait(10.0) ? floor_first_frame(bare.output()) : -1.0;
    if (at >= 0.0) floor_ms.push_back(at - ms_since_epoch(bare.exec_time()));
  }
  const std::string where =
      "median of " + std::to_string(kStartRuns) + ", " + std::to_string(cpus.size()) + " cores";
  if (game_ms.empty()) {
    table.add({"exec to first drawn frame", "the game did not run in a window", "",
               Verdict::kNotMeasured});
    return;
  }
  const double ms = spread(game_ms).median;
  table.add({"exec to first drawn frame, " + where, fixed(ms, 0) + " ms",
             "<= " + fixed(kFirstFrameGoalMs, 0) + " ms", at_most(ms, kFirstFrameGoalMs),
             floor_ms.empty() ? "n/a" : fixed(spread(floor_ms).median, 0) + " ms"});
}

// The floor program's peak memory drawing for a few seconds, MB; -1 if it did not run.
double floor_peak_memory(const std::string& floor) {
  if (floor.empty()) return -1.0;
  ChildProcess run({floor, "--frames", std::to_string(kFloorFrames)}, {});
  return run.wait(120.0) && run.exit_status() == 0 ? megabytes(run.peak_rss_kib()) : -1.0;
}

// The parking and traffic level of bench/desktop/level_frames.auto, played by
// the autopilot in the window on `cpus`; returns the peak memory in MB.
double level_frame_figures(SuiteTable& table, const std::string& game, const std::string& script,
                           const std::vector<int>& cpus, const std::string& where) {
  const std::string data = scratch_dir();
  ChildProcess run({game, "--data-dir", data, "--script", script, "--frame-times"}, cpus);
  const bool ended = run.wait(600.0);
  remove_dir(data);
  const std::map<int, double> p99 = by_scene(run.output());
  if (!ended || run.exit_status() != 0 || p99.empty()) {
    table.add({"window frame p99, " + where, "the level script did not run in a window", "",
               Verdict::kNotMeasured});
    return -1.0;
  }
  const long cores = cpus.empty() ? sysconf(_SC_NPROCESSORS_ONLN) : static_cast<long>(cpus.size());
  const double goal = cores >= 4 ? kP99GoalMoreCoresMs : kP99GoalTwoCoresMs;
  for (const auto& [scene, ms] : p99) {
    table.add({"window frame p99, scene " + std::to_string(scene) + ", " + where,
               fixed(ms, 1) + " ms", "<= " + fixed(goal, 1) + " ms", at_most(ms, goal)});
  }
  if (cores == kChangeCores) {
    // Each scene's longest frame holds its change from the scene before (the splash's from the
    // window's first frame, which is left out).
    for (const auto& [scene, ms] : by_scene(run.output(), true)) {
      table.add(
          {"longest frame after the process's first, scene " + std::to_string(scene) + ", " + where,
           fixed(ms, 1) + " ms", "<= " + fixed(kLongestGoalMs, 1) + " ms",
           at_most(ms, kLongestGoalMs)});
    }
  }
  return megabytes(run.peak_rss_kib());
}

}  // namespace

void add_process_figures(SuiteTable& table, const std::string& game, const std::string& floor,
                         const std::string& root) {
  table.section("The game as its own process, 1280x720 window");
  const char* display = std::getenv("DISPLAY");
  if (game.empty() || display == nullptr || *display == '\0') {
    table.add(
        {"window figures", "no game given (--game) or no DISPLAY", "", Verdict::kNotMeasured});
    return;
  }
  const int here = sched_getcpu();
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  // The cores after the suite's own.
  const auto next_cores = [&](int count) {
    std::vector<int> cpus;
    for (int i = 1; i <= count && i < n; ++i) cpus.push_back(static_cast<int>((here + i) % n));
    return cpus;
  };
  first_frame_figures(table, game, floor, next_cores(kStartCores));
  menu_figures(table, game);
  const std::string script = root + "/bench/desktop/level_frames.auto";
  const double windowed = level_frame_figures(table, game, script, {}, "all cores");
  level_frame_figures(table, game, script, next_cores(kChangeCores), "4 cores");
  level_frame_figures(table, game, script, next_cores(2), "2 cores");
  const double floor_mb = floor_peak_memory(floor);
  if (windowed >= 0.0 && floor_mb >= 0.0) {
    const double goal = floor_mb + kOverFloorGoalMB;
    table.add({"peak memory, windowed level run", fixed(windowed, 0) + " MB",
               "<= floor + " + fixed(kOverFloorGoalMB, 0) + " MB", at_most(windowed, goal),
               fixed(floor_mb, 0) + " MB"});
  } else if (windowed >= 0.0) {
    table.add({"peak memory, windowed level run", fixed(windowed, 0) + " MB", "<= floor + 25 MB",
               Verdict::kNotMeasured, "no floor program (--floor)"});
  }
  const std::string data = scratch_dir();
  ChildProcess headless({game, "--headless", "--data-dir", data, "--script", script}, {});
  const bool ended = headless.wait(600.0);
  remove_dir(data);
  const double mb = megabytes(headless.peak_rss_kib());
  table.add({"peak memory, headless level run", ended ? fixed(mb, 0) + " MB" : "did not end",
             "<= 100 MB",
             ended && headless.exit_status() == 0 ? at_most(mb, kMemoryGoalMB) : Verdict::kFail});
}

}  // namespace lplate::bench
