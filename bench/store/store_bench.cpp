// Cost of one progress write (its own committed transaction), of two saved
// together, of one read and of opening the file, as the game pays them on the
// main thread. Besides the library's mean per iteration, each benchmark
// reports the median and the 99th percentile of the single calls, in
// microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/store.h"
#include "tests/support/scratch_dir.h"

namespace lp {
namespace {

using test::ScratchDir;

// A progress table of the size the game builds up: a few hundred keys.
constexpr int kKeys = 300;

// Built before timing, so that only the store's own work is measured.
std::vector<std::string> level_keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("level_" + std::to_string(i));
  return keys;
}

void fill(Store& store, const std::vector<std::string>& keys) {
  for (int i = 0; i < kKeys; ++i) store.set_int(keys[static_cast<std::size_t>(i)], i);
}

// Times `call` alone on each iteration and reports median and p99.
template <class Call>
void time_each(benchmark::State& state, Call call) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ns;
  ns.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = Clock::now();
    call();
    const auto end = Clock::now();
    ns.push_back(std::chrono::duration<double, std::nano>(end - start).count());
  }
  if (ns.empty()) return;
  std::sort(ns.begin(), ns.end());
  const auto at = [&](double q) {
    return ns[std::min(ns.size() - 1,
                       static_cast<std::size_t>(q * static_cast<double>(ns.size())))];
  };
  state.counters["median_us"] = at(0.5) / 1000.0;
  state.counters["p99_us"] = at(0.99) / 1000.0;
}

void BM_SetInt(benchmark::State& state) {
  ScratchDir dir("lp_store_bench");
  Log log;
  auto store = Store::open(dir.path(), log);
  const auto keys = level_keys();
  fill(*store, keys);
  int i = 0;
  time_each(state, [&] {
    store->set_int(keys[static_cast<std::size_t>(i % kKeys)], i);
    ++i;
  });
  if (!store->persistent() || !log.lines().empty()) state.SkipWithError("store not on disk");
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  ScratchDir dir("lp_store_bench");
  Log log;
  auto store = Store::open(dir.path(), log);
  const auto keys = level_keys();
  fill(*store, keys);
  int i = 0;
  time_each(state, [&] {
    benchmark::DoNotOptimize(store->get_int(keys[static_cast<std::size_t>(i % kKeys)]));
    ++i;
  });
  if (!store->persistent() || !log.lines().empty()) state.SkipWithError("store not on disk");
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

// Two values saved together, as the settings panel saves both volumes: in one
// batch (one commit) and, for comparison, as two writes (two commits).
void BM_SetTwoFloats(benchmark::State& state) {
  const bool batched = state.range(0) == 1;
  ScratchDir dir("lp_store_bench");
  Log log;
  auto store = Store::open(dir.path(), log);
  fill(*store, level_keys());
  int i = 0;
  time_each(state, [&] {
    const float v = static_cast<float>(i++ % 100) / 100.0f;
    std::optional<Store::Batch> batch;
    if (batched) batch.emplace(*store);
    store->set_float("FirstFloat", v);  // two floats saved together, as the volumes are
    store->set_float("SecondFloat", 1.0f - v);
    if (batch) batch->commit();
  });
  if (!store->persistent() || !log.lines().empty()) state.SkipWithError("store not on disk");
}
BENCHMARK(BM_SetTwoFloats)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opening the file at start-up, checks of what it holds included, and
// closing it again.
void BM_OpenAndClose(benchmark::State& state) {
  ScratchDir dir("lp_store_bench");
  Log log;
  fill(*Store::open(dir.path(), log), level_keys());
  time_each(state, [&] { benchmark::DoNotOptimize(Store::open(dir.path(), log)); });
  if (!log.lines().empty()) state.SkipWithError(log.lines()[0].text.c_str());
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lp
