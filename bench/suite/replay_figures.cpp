// Re-simulation speed: the golden runs (tests/golden) played back headless, as
// `lplate --headless --replay` plays them, game seconds per CPU second of the
// playback itself (from the level's load to its end; goal 2000x, as for the
// levels played). A run that does not play back exactly is a failed row: the
// release build drifting from the runs the test build checks.
#include <filesystem>
#include <sstream>

#include "app/replay_run.h"
#include "bench/suite/suite_figures.h"

namespace lplate::bench {

void add_replay_figures(SuiteTable& table, const std::string& source_dir) {
  table.section("Replays re-simulated headless, game time / CPU time");
  constexpr double kGoal = 2000.0;
  const std::filesystem::path golden = std::filesystem::path(source_dir) / "tests" / "golden";
  double game = 0.0, cpu = 0.0;
  int runs = 0;
  std::string drifted;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(golden, ec)) {
    if (entry.path().extension() != ".lpr") continue;
    std::ostringstream line;
    PlaybackCost cost;
    if (replay_headless(entry.path(), line, &cost) != 0) {
      drifted += (drifted.empty() ? "" : ", ") + entry.path().filename().string();
      continue;
    }
    game += cost.game_seconds;
    cpu += cost.cpu_seconds;
    ++runs;
  }
  if (!drifted.empty()) {
    table.add({"golden runs played back exactly", "drifted: " + drifted, "all", Verdict::kFail});
  }
  if (runs == 0 || cpu <= 0.0) {
    table.add({"golden runs re-simulated", "none played back", ">= 2000x", Verdict::kNotMeasured});
    return;
  }
  table.add(
      {std::to_string(runs) + " golden runs re-simulated",
       fixed(game / cpu, 0) + "x (" + fixed(game, 0) + " s game in " + fixed(cpu, 3) + " s CPU)",
       ">= 2000x", game / cpu >= kGoal ? Verdict::kPass : Verdict::kFail});
}

}  // namespace lplate::bench
