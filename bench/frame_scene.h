// The scene both frame benchmarks measure (bench/engine, bench/suite): n
// objects, each with a component updated every frame and one whose sequence
// is resumed every frame, as the game's own sequences are while they run.
#pragma once

#include <string>

#include "platform/engine/world.h"

namespace lp::bench {

class Spinner : public Component {
 public:
  static constexpr std::string_view kClassName = "Spinner";
  static void describe(ClassBuilder<Spinner>&) {}
  void update() override { angle += time().delta_time() * 90.0f; }
  float angle = 0.0f;
};

class Waiter : public Component {
 public:
  static constexpr std::string_view kClassName = "Waiter";
  static void describe(ClassBuilder<Waiter>&) {}
  void start() override { start_sequence(Loop()); }
  Sequence Loop() {
    for (;;) co_await NextFrame{};
  }
};

// A world holding that scene, loaded and ready for its first frame.
struct FrameScene {
  Registry registry;
  Log log;
  World world{registry, log};

  explicit FrameScene(int n) {
    registry.add<Spinner>();
    registry.add<Waiter>();
    world.set_scene_builder([n](World& w, int) {
      for (int i = 0; i < n; ++i) {
        ObjectRef o = w.create_object("o" + std::to_string(i));
        o->add_component<Spinner>();
        o->add_component<Waiter>();
      }
      return true;
    });
    world.load_scene_now(0);
  }
};

}  // namespace lp::bench
