// The game as a player starts it: its own process, in a 1280x720 window on
// the display the suite runs on (scripts/bench.sh gives it Xvfb), and
// headless. From exec to the first drawn frame and to the menu's first frame
// (less the splash's 1.5 s), the CPU the real main menu takes while nobody
// touches it, frame times by scene on all cores and on two, and the peak
// memory of a level run windowed and headless.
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
constexpr double kIdleGoalCores = 0.3;
constexpr double kMemoryGoalMB = 100.0;
constexpr double kP99GoalTwoCoresMs = 16.7;
constexpr double kP99GoalMoreCoresMs = 8.0;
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

// "scene N: F frames, median M ms, p99 P ms" lines of --frame-times.
std::map<int, double> p99_by_scene(const std::string& out) {
  std::map<int, double> p99;
  const std::regex line(R"(scene (\d+): \d+ frames, median [0-9.e+-]+ ms, p99 ([0-9.e+-]+) ms)");
  for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
    p99[std::stoi((*it)[1])] = std::stod((*it)[2]);
  }
  return p99;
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
  if (!ended || !first.contains(0) || !first.contains(1)) {
    table.add({"exec to first drawn frame", "the game did not run in a window", "",
               Verdict::kNotMeasured});
    return;
  }
  const double exec_ms = ms_since_epoch(run.exec_time());
  const double drawn = first.at(0) - exec_ms;
  const double menu = first.at(1) - exec_ms - kSplashSeconds * 1000.0;
  table.add({"exec to first drawn frame", fixed(drawn, 0) + " ms", "<= 150 ms",
             at_most(drawn, kStartGoalMs)});
  table.add({"exec to first menu frame, less the splash's 1.5 s", fixed(menu, 0) + " ms",
             "<= 150 ms", at_most(menu, kStartGoalMs)});
  table.add({"main menu left alone, CPU", fixed(cores, 2) + " cores", "<= 0.3 core",
             at_most(cores, kIdleGoalCores)});
}

// The parking and traffic level of bench/desktop/level_frames.auto, played by
// the autopilot in the window on `cpus`; returns the peak memory in MB.
double level_frame_figures(SuiteTable& table, const std::string& game, const std::string& script,
                           const std::vector<int>& cpus, const std::string& where) {
  const std::string data = scratch_dir();
  ChildProcess run({game, "--data-dir", data, "--script", script, "--frame-times"}, cpus);
  const bool ended = run.wait(600.0);
  remove_dir(data);
  const std::map<int, double> p99 = p99_by_scene(run.output());
  if (!ended || run.exit_status() != 0 || p99.empty()) {
    table.add({"window frame p99, " + where, "the level script did not run in a window", "",
               Verdict::kNotMeasured});
    return -1.0;
  }
  const bool two = cpus.size() == 2;
  const long cores = two ? 2 : sysconf(_SC_NPROCESSORS_ONLN);
  const double goal = cores >= 4 ? kP99GoalMoreCoresMs : kP99GoalTwoCoresMs;
  for (const auto& [scene, ms] : p99) {
    table.add({"window frame p99, scene " + std::to_string(scene) + ", " + where,
               fixed(ms, 1) + " ms", "<= " + fixed(goal, 1) + " ms", at_most(ms, goal)});
  }
  return megabytes(run.peak_rss_kib());
}

}  // namespace

void add_process_figures(SuiteTable& table, const std::string& game, const std::string& root) {
  table.section("The game as its own process, 1280x720 window");
  const char* display = std::getenv("DISPLAY");
  if (game.empty() || display == nullptr || *display == '\0') {
    table.add(
        {"window figures", "no game given (--game) or no DISPLAY", "", Verdict::kNotMeasured});
    return;
  }
  menu_figures(table, game);
  const std::string script = root + "/bench/desktop/level_frames.auto";
  const int here = sched_getcpu();
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  const std::vector<int> two = {static_cast<int>((here + 1) % n), static_cast<int>((here + 2) % n)};
  const double windowed = level_frame_figures(table, game, script, {}, "all cores");
  level_frame_figures(table, game, script, two, "2 cores");
  if (windowed >= 0.0) {
    table.add({"peak memory, windowed level run", fixed(windowed, 0) + " MB", "<= 100 MB",
               at_most(windowed, kMemoryGoalMB)});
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
