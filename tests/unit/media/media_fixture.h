// A world with the media classes registered and one scene built by the test.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/media/media_classes.h"

namespace lp::test {

struct MediaFixture {
  Registry registry;
  Log log;
  std::unique_ptr<World> world;
  std::function<void(World&)> scene;

  MediaFixture() {
    register_media(registry);
    world = std::make_unique<World>(registry, log);
    world->set_scene_builder([this](World& w, int) {
      scene(w);
      return true;
    });
  }
  // Builds the scene and runs its creation and start steps.
  void load(std::function<void(World&)> build) {
    scene = std::move(build);
    ASSERT_TRUE(world->load_scene_now(0));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step_frame(kHeadlessFrame);
  }
  void seconds(double s) { frames(static_cast<int>(to_ticks(s) / kHeadlessFrame)); }
};

}  // namespace lp::test
