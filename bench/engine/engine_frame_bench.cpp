// The cost of one engine frame as components and sequences grow.
// Goal: 1,000 each-frame components plus 1,000 sequences resumed each frame under
// 50 us a frame, and linear growth beyond.
#include <benchmark/benchmark.h>

#include "bench/frame_scene.h"

namespace {

void BM_EngineFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  lp::bench::FrameScene scene(n);
  lp::World& world = scene.world;
  world.step_frame(lp::kHeadlessFrame);
  for (auto _ : state) world.step_frame(lp::kHeadlessFrame);
  state.counters["components"] = n;
  state.counters["sequences"] = static_cast<double>(world.sequence_count());
  state.SetComplexityN(n);
}
BENCHMARK(BM_EngineFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
