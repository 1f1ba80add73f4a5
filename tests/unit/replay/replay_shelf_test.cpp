// replays/: the last runs and each level's best finished run.
#include "platform/replay/replay_shelf.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scratch_dir.h"

namespace lp {
namespace {

Replay run(int level, ReplayOutcome outcome, int hits, int seconds) {
  Replay r;
  r.header.scene = 2;
  r.header.level = level;
  r.end.outcome = outcome;
  r.end.hits = hits;
  r.end.real_time = seconds * kTicksPerSecond;
  r.end.frames = static_cast<std::uint32_t>(seconds * 60);
  return r;
}

std::vector<std::string> names(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    out.push_back(e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ReplayShelf, KeepsTheLastTwentyRuns) {
  test::ScratchDir dir;
  Log log;
  ReplayShelf shelf(dir.path() / "replays", log);
  for (int i = 0; i < 23; ++i) shelf.save(run(1, ReplayOutcome::kFailed, 3, 10 + i));
  const auto files = names(shelf.dir());
  ASSERT_EQ(files.size(), 20u);
  EXPECT_EQ(files.front(), "run-000004.lpr");
  EXPECT_EQ(files.back(), "run-000023.lpr");
}

// Fewest hits first, then the shortest time; failed and left runs are never a best.
TEST(ReplayShelf, KeepsEachLevelsBestFinishedRun) {
  test::ScratchDir dir;
  Log log;
  ReplayShelf shelf(dir.path() / "replays", log);
  shelf.save(run(2, ReplayOutcome::kFailed, 0, 5));
  EXPECT_FALSE(shelf.best(0, 2));
  shelf.save(run(2, ReplayOutcome::kFinished, 1, 30));
  shelf.save(run(2, ReplayOutcome::kFinished, 2, 10));  // more hits: not better
  shelf.save(run(2, ReplayOutcome::kFinished, 1, 20));  // as many hits, sooner: better
  shelf.save(run(2, ReplayOutcome::kLeft, 0, 1));
  shelf.save(run(3, ReplayOutcome::kFinished, 0, 50));
  const auto best = shelf.best(0, 2);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->end.hits, 1);
  EXPECT_EQ(best->end.real_time, 20 * kTicksPerSecond);
  EXPECT_TRUE(shelf.best(0, 3));
  EXPECT_EQ(shelf.best_path(0, 2).filename(), "best-m1-l02.lpr");
}

// A crash while writing leaves a temporary and at worst a torn file: neither is a run, and
// the temporary goes at the next save.
TEST(ReplayShelf, ATornFileIsNoRun) {
  test::ScratchDir dir;
  Log log;
  ReplayShelf shelf(dir.path() / "replays", log);
  shelf.save(run(4, ReplayOutcome::kFinished, 0, 9));
  const std::string whole = encode_replay(run(4, ReplayOutcome::kFinished, 0, 5));
  std::ofstream(shelf.best_path(0, 4), std::ios::binary | std::ios::trunc)
      << whole.substr(0, whole.size() / 2);
  std::ofstream(shelf.dir() / ".tmp-run-000002.lpr") << whole.substr(0, 10);
  EXPECT_FALSE(shelf.best(0, 4));
  shelf.save(run(4, ReplayOutcome::kFinished, 0, 7));
  const auto best = shelf.best(0, 4);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->end.real_time, 7 * kTicksPerSecond);
  for (const auto& name : names(shelf.dir())) EXPECT_FALSE(name.starts_with(".tmp-")) << name;
}

}  // namespace
}  // namespace lp
