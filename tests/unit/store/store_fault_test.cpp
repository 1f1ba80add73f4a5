// The store under injected faults, as SQLite's own tests try it: one session
// played again and again with the Nth open, write or sync failing, and after
// each run every write acknowledged before the fault must be in the file,
// batches whole, and nothing set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/store.h"
#include "tests/unit/store/fault_vfs.h"
#include "tests/unit/store/store_test_util.h"

namespace lp {
namespace {

namespace fs = std::filesystem;
using test::broken_files;
using test::error_count;
using test::FaultPoint;
using test::FaultVfs;
using test::ScratchDir;

using State = std::map<std::string, int>;
using Step = std::vector<std::pair<std::string, int>>;  // one write, or a batch of several

const State kSeed = {{"Coin", 1500}, {"levels", 2}};

// A session as the game plays one: settings, completions (unlock and
// reward), purchases (coins and the item; three keys when a car 3 record
// moves), checkpoint coins one at a time.
const std::vector<Step> kSession = {
    {{"Sfxvalue", 1}},
    {{"levels", 3}, {"Coin", 2500}},
    {{"Coin", 500}, {"Car1", 1}},
    {{"Car", 1}},
    {{"Coin", 501}},
    {{"Coin", 502}},
    {{"levels2", 1}, {"Coin", 752}},
    {{"levels", 4}, {"Coin", 1752}},
    {{"levels", 5}, {"Coin", 2752}},
    {{"Coin", 752}, {"Player1", 1}},
    {{"levels", 6}, {"Coin", 5752}},
    {{"Coin", 1752}, {"Car3", 3}, {"Car2", 2}},
    {{"Player", 1}},
};

// The state after each step, from the seed (0) to the end.
std::vector<State> states() {
  std::vector<State> out{kSeed};
  for (const Step& step : kSession) {
    State next = out.back();
    for (const auto& [key, value] : step) next[key] = value;
    out.push_back(std::move(next));
  }
  return out;
}

State read_state(Store& store) {
  State out;
  for (const State& s : states()) {
    for (const auto& [key, value] : s) {
      if (store.has_key(key)) out[key] = store.get_int(key);
    }
  }
  return out;
}

struct Played {
  int acked = 0;  // the last step whose writes the store reported in the file
  bool persistent = false;
  int faults = 0;
  std::vector<LogLine> lines;
};

class StoreFaultTest : public ::testing::Test {
 protected:
  void seed(const fs::path& dir) {
    Log log;
    auto store = Store::open(dir, log);
    for (const auto& [key, value] : kSeed) store->set_int(key, value);
  }

  Played play(const fs::path& dir) {
    Played run;
    Log log;
    {
      auto store = Store::open(dir, log);
      run.persistent = store->persistent();
      for (std::size_t i = 0; i < kSession.size(); ++i) {
        Store::Batch batch(*store);
        for (const auto& [key, value] : kSession[i]) store->set_int(key, value);
        batch.commit();
        if (store->all_saved()) run.acked = static_cast<int>(i) + 1;
      }
    }
    run.faults = vfs_.faults();
    run.lines = log.lines();
    return run;
  }

  FaultVfs vfs_;
};

struct Totals {
  int runs = 0, faulted = 0, lost = 0, torn = 0, set_aside = 0, unrecovered = 0, noisy = 0;
};

TEST_F(StoreFaultTest, SweepOverTheNthOpenWriteSyncAndLock) {
  const std::vector<State> expected = states();
  // A full disk, a failing drive and a permission taken away show at the
  // file operations; another process's lock shows when a lock is taken (a
  // write that answered SQLITE_BUSY is no fault a system makes, and SQLite
  // reads it in a checkpoint as readers in the way). A lock held for good
  // is the locked file of the bad-file table: SQLite waits out some seconds
  // at each read before it gives up, too long to sweep.
  struct Fault {
    FaultPoint point;
    const char* point_name;
    int code;
    const char* code_name;
    bool for_good = true;  // swept failing from then on as well as once
  };
  std::vector<Fault> faults;
  for (const auto& [point, point_name] :
       {std::pair{FaultPoint::kOpen, "open"}, std::pair{FaultPoint::kWrite, "write"},
        std::pair{FaultPoint::kSync, "sync"}}) {
    faults.push_back({point, point_name, SQLITE_FULL, "SQLITE_FULL"});
    faults.push_back({point, point_name, SQLITE_IOERR_WRITE, "SQLITE_IOERR"});
    faults.push_back({point, point_name, SQLITE_PERM, "SQLITE_PERM"});
  }
  faults.push_back({FaultPoint::kOpen, "open", SQLITE_BUSY, "SQLITE_BUSY"});
  faults.push_back({FaultPoint::kLock, "lock", SQLITE_BUSY, "SQLITE_BUSY", false});
  Totals all;
  for (const auto& [point, point_name, code, code_name, for_good] : faults) {
    for (const bool persist : {false, true}) {
      if (persist && !for_good) continue;
      {
        Totals t;
        for (int n = 1;; ++n) {
          ScratchDir dir;
          vfs_.clear();
          seed(dir.path());
          vfs_.fail(point, n, code, persist);
          const Played run = play(dir.path());
          vfs_.clear();
          if (run.faults == 0) break;  // past the session's last such call
          ++t.runs;

          Log log;
          auto again = Store::open(dir.path(), log);
          const State found = read_state(*again);
          int at = -1;  // the step whose state the file holds
          for (std::size_t j = 0; j < expected.size(); ++j) {
            if (expected[j] == found) at = static_cast<int>(j);
          }
          const std::string where = std::string(point_name) + " " + std::to_string(n) + " " +
                                    code_name + (persist ? " from then on" : " once");
          if (at < 0) ++t.torn;
          if (at >= 0 && at < run.acked) ++t.lost;
          if (!broken_files(dir.path()).empty() || error_count(log) > 0) ++t.set_aside;
          // A fault that passes leaves the whole session saved by the end.
          if (!persist && run.persistent && at != static_cast<int>(kSession.size())) {
            ++t.unrecovered;
          }
          // One line at the open or one per kind of refusal, and the count at exit.
          if (error_count(run.lines) > 2) ++t.noisy;
          EXPECT_GE(at, run.acked) << where;
          EXPECT_TRUE(broken_files(dir.path()).empty()) << where;
          EXPECT_EQ(error_count(log), 0) << where;
          EXPECT_LE(error_count(run.lines), 2) << where;
        }
        std::printf(
            "fault sweep: %-5s %-12s %-12s %3d runs, %d lost, %d torn, %d set aside, "
            "%d not saved after the fault passed\n",
            point_name, code_name, persist ? "from then on" : "once", t.runs, t.lost, t.torn,
            t.set_aside, t.unrecovered);
        EXPECT_EQ(t.unrecovered, 0) << point_name << " " << code_name;
        all.runs += t.runs;
        all.lost += t.lost;
        all.torn += t.torn;
        all.set_aside += t.set_aside;
        all.unrecovered += t.unrecovered;
        all.noisy += t.noisy;
      }
    }
  }
  std::printf(
      "fault sweep: %d runs with a fault, %d lost, %d torn, %d set aside, "
      "%d not saved after the fault passed, %d with more than two lines\n",
      all.runs, all.lost, all.torn, all.set_aside, all.unrecovered, all.noisy);
  EXPECT_GT(all.runs, 100);
  EXPECT_EQ(all.lost + all.torn + all.set_aside + all.noisy, 0);
}

// A disk that fills for good in the middle of a session: the saves that fit
// are kept, the rest is said once, counted at the exit, and nothing
// acknowledged is lost.
TEST_F(StoreFaultTest, DiskFullForGoodSaysOnceAndCountsAtExit) {
  constexpr int kWrites = 400;
  ScratchDir dir;
  Log log;
  int acked = 0;
  {
    auto store = Store::open(dir.path(), log);
    for (int i = 0; i < 10; ++i) store->set_int("key_" + std::to_string(i), i);
    vfs_.limit_free_space(0);
    for (int i = 10; i < kWrites; ++i) {
      store->set_int("key_" + std::to_string(i), i);
      if (store->all_saved()) acked = i + 1;
      ASSERT_EQ(store->get_int("key_" + std::to_string(i)), i);
    }
  }
  vfs_.clear();
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].text.find("the disk is full"), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[1].text.find("writes refused this run (the disk is full: " +
                                     std::to_string(kWrites - acked) + ")"),
            std::string::npos)
      << log.lines()[1].text;
  EXPECT_NE(log.lines()[1].text.find("lost"), std::string::npos);
  EXPECT_LT(log.lines()[1].text.size(), 400u);
  std::printf("disk full for good after 10 writes: %d of %d saved\n", acked, kWrites);

  Log again_log;
  auto again = Store::open(dir.path(), again_log);
  for (int i = 0; i < acked; ++i) ASSERT_EQ(again->get_int("key_" + std::to_string(i), -1), i);
  EXPECT_TRUE(again_log.lines().empty());
}

// Where the checkpoint thread cannot open a connection of its own, the
// writer folds the log back itself: nothing lost, nothing said, and the log
// kept within its size limit.
TEST_F(StoreFaultTest, WriterCheckpointsItselfWhereTheThreadCannotConnect) {
  constexpr int kWrites = 400;
  constexpr std::uintmax_t kLogLimitBytes = 2 * 64 * 4096;
  ScratchDir dir;
  Log log;
  {
    auto store = Store::open(dir.path(), log);
    store->set_int("key_0", 0);  // the store's own log is open from here on
    vfs_.fail(FaultPoint::kOpen, 1, SQLITE_CANTOPEN, true);
    int written = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Past the log's bound, until the thread has tried and failed.
    while (written < 64 || (vfs_.faults() == 0 && std::chrono::steady_clock::now() < give_up)) {
      store->set_int("key_" + std::to_string(written % kWrites), written);
      ++written;
    }
    ASSERT_GT(vfs_.faults(), 0) << "the checkpoint thread never tried to connect";
    for (int i = 0; i < kWrites; ++i) store->set_int("key_" + std::to_string(i), i);
    EXPECT_TRUE(store->all_saved());
    EXPECT_LE(fs::file_size(dir.path() / "progress.db-wal"), kLogLimitBytes);
  }
  vfs_.clear();
  Log again_log;
  auto again = Store::open(dir.path(), again_log);
  for (int i = 0; i < kWrites; ++i) ASSERT_EQ(again->get_int("key_" + std::to_string(i), -1), i);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(again_log.lines().empty());
}

// A key is read from the file once a run: later reads of it, of a key the
// file lacks and of one just written take no lock on the file at all, and
// the values read back from the file in the next run.
TEST_F(StoreFaultTest, ReadsAfterTheFirstStayOffTheFile) {
  ScratchDir dir;
  seed(dir.path());
  Log log;
  {
    auto store = Store::open(dir.path(), log);
    const int coins = store->get_int("Coin", -1);
    EXPECT_FALSE(store->has_key("never_written"));
    store->set_int("levels", 7);
    vfs_.clear();
    for (int frame = 0; frame < 100; ++frame) {
      ASSERT_EQ(store->get_int("Coin", -1), coins);
      ASSERT_FALSE(store->has_key("never_written"));
      ASSERT_EQ(store->get_int("levels"), 7);
    }
    EXPECT_EQ(vfs_.calls(FaultPoint::kLock), 0);
    store->set_int("Coin", coins + 5);
    EXPECT_EQ(store->get_int("Coin"), coins + 5);
  }
  auto again = Store::open(dir.path(), log);
  EXPECT_EQ(again->get_int("levels"), 7);
  EXPECT_EQ(again->get_int("Coin") - 5, kSeed.at("Coin"));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace lp
