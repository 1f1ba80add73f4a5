// Cost of one physics step with a car driving over a grid of trigger volumes; the trigger
// tracking tests every volume against every solid box of the car each step.
#include <benchmark/benchmark.h>

#include "platform/physics/physics_world.h"

namespace lp {
namespace {

void BM_StepOverTriggerGrid(benchmark::State& state) {
  PhysicsWorld world;
  const int triggers = static_cast<int>(state.range(0));
  for (int i = 0; i < triggers; ++i) {
    BodyDef def;
    def.position = {static_cast<float>(i % 32) * 3.0f, static_cast<float>(i / 32) * 3.0f};
    BoxDef box;
    box.is_trigger = true;
    world.add_box(world.create_body(def), box);
  }
  BodyDef car_def;
  car_def.type = BodyType::kDynamic;
  car_def.reports_triggers = true;
  const BodyId car = world.create_body(car_def);
  world.add_box(car, BoxDef{});
  BoxDef tail;
  tail.offset = {0.0f, -1.0f};
  world.add_box(car, tail);

  int step = 0;
  for (auto _ : state) {
    // Back and forth along the first row, so the car keeps entering and leaving volumes.
    if (step++ % 500 == 0) world.set_transform(car, {{0.0f, 0.0f}});
    world.set_linear_velocity(car, {10.0f, 0.0f});
    world.step(0.02);
    benchmark::DoNotOptimize(world.events().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepOverTriggerGrid)->Arg(16)->Arg(128)->Arg(1024);

// A step with nothing to simulate: what every step costs before any body, most of it Box2D's
// own profile timers (a dozen clock reads a step, compiled into the library and not to be
// switched off).
void BM_StepEmptyWorld(benchmark::State& state) {
  PhysicsWorld world;
  for (auto _ : state) world.step(0.02);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepEmptyWorld);

}  // namespace
}  // namespace lp
