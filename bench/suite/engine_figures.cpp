// One engine frame as the scene grows: n objects, each with a component
// updated every frame and one with a sequence resumed every frame.
// The cost per component must stay flat from 1,000 to 10,000 (linear growth);
// at 100 the frame's fixed work still shows.
#include <chrono>
#include <string>

#include "bench/frame_scene.h"
#include "bench/suite/suite_figures.h"

namespace lplate::bench {
namespace {

constexpr double kMinWallSeconds = 0.3;  // per size, after the warm-up

// Microseconds per frame, the best of five batches (the least disturbed).
double frame_us(int n) {
  lp::bench::FrameScene scene(n);
  lp::World& world = scene.world;
  for (int i = 0; i < 10; ++i) world.step_frame(lp::kHeadlessFrame);
  using Clock = std::chrono::steady_clock;
  double best = 0.0;
  for (int batch = 0; batch < 5; ++batch) {
    long frames = 0;
    const auto t0 = Clock::now();
    double wall = 0.0;
    while (wall < kMinWallSeconds / 5.0) {
      for (int i = 0; i < 10; ++i) world.step_frame(lp::kHeadlessFrame);
      frames += 10;
      wall = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    const double us = wall * 1e6 / static_cast<double>(frames);
    if (batch == 0 || us < best) best = us;
  }
  return best;
}

}  // namespace

void add_engine_figures(SuiteTable& table) {
  table.section("Engine frame, n objects (component + sequence each)");
  double per_item_1k = 0.0;
  double per_item_10k = 0.0;
  for (int n : {100, 1000, 10000}) {
    const double us = frame_us(n);
    const double ns_per_item = us * 1000.0 / n;
    if (n == 1000) per_item_1k = ns_per_item;
    if (n == 10000) per_item_10k = ns_per_item;
    std::string goal;
    Verdict verdict = Verdict::kInfo;
    if (n == 1000) {
      goal = "< 50 us";
      verdict = us < 50.0 ? Verdict::kPass : Verdict::kFail;
    }
    table.add({"frame, n = " + std::to_string(n),
               fixed(us, 1) + " us (" + fixed(ns_per_item, 1) + " ns per object)", goal, verdict});
  }
  const double growth = per_item_10k / per_item_1k;
  table.add({"cost per object, n = 10,000 / n = 1,000", fixed(growth, 2) + "x", "<= 1.5x (linear)",
             growth <= 1.5 ? Verdict::kPass : Verdict::kFail});
}

}  // namespace lplate::bench
