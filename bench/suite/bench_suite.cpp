// bench_suite: every figure of the game's performance in one run and one
// table - levels headless, the engine frame as scenes grow, progress writes
// against a whole-file rewrite, start-up. Runs pinned to one core, so the
// figures are one core's; the header names how many the machine has and the
// load on it, which lowers the wall-clock figures.
//
//   bench_suite [--game PATH [--floor PATH] [--window-only]] [--levels]
// With --game (the desktop build of lplate) and a DISPLAY, the game is also
// run as a process of its own for the window, start-up and memory figures,
// beside the floor program given with --floor (floor_window, built beside the
// game); --window-only measures those alone (a minute or two). --levels
// measures the levels headless alone, for a profiler: under callgrind,
// --toggle-collect='*play_level*' and
// --dump-after='lplate::bench::(anonymous namespace)::play_level*' count each
// level's timed span in a dump of its own (README.md).
//
// Exit status 1 if a figure misses its goal.
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/suite/suite_figures.h"
#include "bench/suite/suite_table.h"

namespace {

// Pins the process, helper threads and all, to the core it runs on now;
// returns that core, -1 if it could not.
int pin_to_one_core() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return -1;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game;
  std::string floor;
  bool window_only = false;
  bool levels_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--window-only") window_only = true;
    if (arg == "--levels") levels_only = true;
    if (i + 1 == argc) continue;
    if (arg == "--game") game = argv[i + 1];
    if (arg == "--floor") floor = argv[i + 1];
  }
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  const int pinned = pin_to_one_core();
  std::fprintf(stderr, "bench_suite: measuring (a minute or so)...\n");
  lplate::bench::SuiteTable table;
  if (levels_only) {
    lplate::bench::add_level_figures(table);
  } else if (!window_only) {
    // Start-up first, so that its first run is the process's first game.
    lplate::bench::add_startup_figures(table);
    lplate::bench::add_level_figures(table);
    lplate::bench::add_replay_figures(table, LPLATE_SOURCE_DIR);
    lplate::bench::add_handling_figures(table);
    lplate::bench::add_engine_figures(table);
    lplate::bench::add_store_figures(table);
  }
  if (!levels_only) lplate::bench::add_process_figures(table, game, floor, LPLATE_SOURCE_DIR);
  double load[1] = {0.0};
  const bool have_load = getloadavg(load, 1) == 1;
  std::string header = "lplate benchmark suite: machine with " + std::to_string(cores) + " cores" +
                       (have_load ? " (load " + lplate::bench::fixed(load[0], 1) + ")" : "") +
                       "; " +
                       (pinned >= 0 ? "run pinned to core " + std::to_string(pinned)
                                    : std::string("could not pin to one core"));
#ifndef NDEBUG
  header += "; WARNING: not an optimised build";
#endif
  table.print(header);
  return table.failures() == 0 ? 0 : 1;
}
