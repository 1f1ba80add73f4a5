// Start-up headless: from the session's construction (classes registered,
// store opened, services installed, splash loaded) through the splash to the
// first frame of the main menu. The splash's own waits run on the fixed
// clock, so the figure is the work, not the splash's length.
#include <chrono>
#include <vector>

#include "bench/suite/game_run.h"
#include "bench/suite/suite_figures.h"

namespace lplate::bench {

void add_startup_figures(SuiteTable& table) {
  table.section("Start-up, headless");
  constexpr int kRuns = 7;
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    GameRun run;
    const bool menu = run.reach_menu();
    const auto t1 = std::chrono::steady_clock::now();
    if (!menu) {
      table.add(
          {"session to first menu frame", "the main menu never came", "", Verdict::kNotMeasured});
      return;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  const double first = ms.front();
  const Spread s = spread(ms);
  table.add(
      {"session to first menu frame, first run", fixed(first, 1) + " ms", "", Verdict::kInfo});
  table.add({"session to first menu frame, median of " + std::to_string(kRuns),
             fixed(s.median, 1) + " ms", "< 1000 ms",
             s.median < 1000.0 ? Verdict::kPass : Verdict::kFail});
}

}  // namespace lplate::bench
