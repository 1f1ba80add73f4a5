// The same sequence of single-key writes - the game's pattern: one key changes
// (a coin count, an unlock) and must survive a kill at once - to the progress
// store and to a whole-file rewrite of all keys, with 20 keys (a new player)
// and 300 (a long-played one). Each write is timed alone.
//
// Each form is compared with the one that makes the same promise. Through a
// kill: the store (its log appended, synced at checkpoints) and the rewrite
// renamed over the old file keep every write. Through a power cut: only
// forms that sync every write keep every write - the rewrite with fsync of
// file and folder, and SQLite with synchronous=FULL; the store may lose its
// last writes there but keeps a sound file, so the store's figure against
// the synced rewrite would compare unequal promises.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/suite/suite_figures.h"
#include "bench/suite/synced_sqlite_prefs.h"
#include "bench/suite/whole_file_prefs.h"
#include "platform/engine/log.h"
#include "platform/store/store.h"
#include "tests/support/scratch_dir.h"

namespace lplate::bench {
namespace {

constexpr int kWrites = 500;  // timed writes per case

std::vector<std::string> key_names(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("level_" + std::to_string(i));
  return keys;
}

template <class Write>
std::vector<double> time_writes(const std::vector<std::string>& keys, Write write) {
  using Clock = std::chrono::steady_clock;
  for (std::size_t i = 0; i < keys.size(); ++i) write(keys[i], static_cast<int>(i));
  std::vector<double> us;
  us.reserve(kWrites);
  for (int i = 0; i < kWrites; ++i) {
    const std::string& key = keys[static_cast<std::size_t>(i * 7) % keys.size()];
    const auto t0 = Clock::now();
    write(key, i);
    const auto t1 = Clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  return us;
}

std::string median_p99(const Spread& s) {
  return fixed(s.median, 1) + " / " + fixed(s.p99, 1);
}

// "<= 1x" when `ours` is no slower than `theirs`.
SuiteRow ratio_row(const std::string& what, double ours, double theirs) {
  return {what, fixed(ours / theirs, 2) + "x", "<= 1x",
          ours <= theirs ? Verdict::kPass : Verdict::kFail};
}

}  // namespace

Spread spread(std::vector<double>& samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    return samples[std::min(samples.size() - 1,
                            static_cast<std::size_t>(q * static_cast<double>(samples.size())))];
  };
  return {at(0.5), at(0.99)};
}

void add_store_figures(SuiteTable& table) {
  table.section("Progress writes (" + std::to_string(kWrites) +
                " single-key writes), median / p99 us");
  for (int count : {20, 300}) {
    const std::vector<std::string> keys = key_names(count);
    lp::test::ScratchDir dir("lp_suite_store");
    std::string error;
    const auto check = [&](bool ok, const std::string& why) {
      if (!ok && error.empty()) error = why;
    };
    std::vector<double> store_us;
    {
      lp::Log log;
      log.set_keep_limit(16);
      std::unique_ptr<lp::Store> store = lp::Store::open(dir.path(), log);
      store_us = time_writes(keys, [&](const std::string& k, int v) { store->set_int(k, v); });
      check(store->all_saved(), "the store did not save every write");
    }  // closed, so that its checkpoints are not in the other forms' time
    SyncedSqlitePrefs full(dir.path() / "prefs_full.db");
    std::vector<double> full_us = time_writes(
        keys, [&](const std::string& k, int v) { check(full.set_int(k, v), full.error()); });
    WholeFilePrefs renamed(dir.path() / "prefs_renamed.txt", false);
    std::vector<double> renamed_us = time_writes(
        keys, [&](const std::string& k, int v) { check(renamed.set_int(k, v), renamed.error()); });
    WholeFilePrefs synced(dir.path() / "prefs_synced.txt", true);
    std::vector<double> synced_us = time_writes(
        keys, [&](const std::string& k, int v) { check(synced.set_int(k, v), synced.error()); });
    const std::string n = std::to_string(count) + " keys";
    if (!error.empty()) {
      table.add({"progress writes, " + n, error, "", Verdict::kNotMeasured});
      continue;
    }
    const Spread s = spread(store_us);
    const Spread q = spread(full_us);
    const Spread r = spread(renamed_us);
    const Spread f = spread(synced_us);
    table.add({"progress store (SQLite WAL, synchronous=NORMAL), " + n, median_p99(s), "",
               Verdict::kInfo});
    table.add({"SQLite WAL, a sync per commit (synchronous=FULL), " + n, median_p99(q), "",
               Verdict::kInfo});
    table.add({"whole-file: write + rename, " + n, median_p99(r), "", Verdict::kInfo});
    table.add({"whole-file: write + fsync + rename + fsync dir, " + n, median_p99(f), "",
               Verdict::kInfo});
    table.add(ratio_row("kept through a kill: store p99 / write + rename p99, " + n, s.p99, r.p99));
    // Medians: both forms wait for the disk on every write, so their p99 is
    // the disk's own tail (other programs' writes), not the form's.
    table.add(ratio_row("kept through a power cut: FULL median / write + fsync median, " + n,
                        q.median, f.median));
  }
}

}  // namespace lplate::bench
