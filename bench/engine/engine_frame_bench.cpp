// The cost of one engine frame as components and waiting sequences grow.
// Goal: 1,000 each-frame components plus 1,000 waiting sequences under
// 50 us a frame, and linear growth beyond.
#include <benchmark/benchmark.h>

#include "platform/engine/world.h"

namespace {

class Spinner : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Spinner";
  static void describe(lp::ClassBuilder<Spinner>&) {}
  void update() override { angle += time().delta_time() * 90.0f; }
  float angle = 0.0f;
};

class Waiter : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Waiter";
  static void describe(lp::ClassBuilder<Waiter>&) {}
  void start() override { start_sequence(Loop()); }
  lp::Sequence Loop() {
    for (;;) co_await lp::Wait{3600.0};  // waits through the whole run
  }
};

void BM_EngineFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  lp::Registry registry;
  registry.add<Spinner>();
  registry.add<Waiter>();
  lp::Log log;
  lp::World world(registry, log);
  world.set_scene_builder([n](lp::World& w, int) {
    for (int i = 0; i < n; ++i) {
      lp::ObjectRef o = w.create_object("o" + std::to_string(i));
      o->add_component<Spinner>();
      o->add_component<Waiter>();
    }
    return true;
  });
  world.load_scene_now(0);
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
