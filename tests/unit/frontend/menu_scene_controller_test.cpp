/*
 * Steps the menu's fade sequence frame by frame and checks which of four objects are active after
 * each step. The scene builder creates the objects in their starting states and wires them to the
 * controller. The test then starts the sequence through the access struct and checks on both sides
 * of the first wait's end.
 */
#include "frontend/menu_scene_controller.h"

#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace lplate {

// Nothing in the game starts the fade; the test starts it as a scene would.
struct MenuSceneControllerTestAccess {
  static void start_fade(MenuSceneController& c) { c.start_sequence(c.LoadScene(), "LoadScene"); }
};

namespace {

struct Fixture {
  lp::Registry registry;
  lp::Log log;
  std::unique_ptr<lp::World> world;
  lp::ObjectRef fade_in, fade_out, scene, scene2;
  MenuSceneController* controller = nullptr;

  Fixture() {
    registry.add<MenuSceneController>();
    world = std::make_unique<lp::World>(registry, log);
    // Ignores the scene index, so any index builds this same menu.
    world->set_scene_builder([this](lp::World& w, int) {
      fade_in = w.create_object("FadeIN");
      fade_in->set_active(false);
      fade_out = w.create_object("FadeOut");
      scene = w.create_object("Scene");
      scene->set_active(false);
      scene2 = w.create_object("Scene2");
      auto& c = w.create_object("Scenery")->add_component<MenuSceneController>();
      c.FadeIN = fade_in;
      c.FadeOut = fade_out;
      c.Scene = scene;
      c.Scene2 = scene2;
      controller = &c;
      return true;
    });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step_frame(lp::kHeadlessFrame);
  }
};

// Each step is 0.3 s (18 frames of 1/60 s) after the one before.
TEST(MenuSceneController, FadesInShowsTheSceneThenFadesOutAndHidesTheOther) {
  Fixture f;
  ASSERT_TRUE(f.world->load_scene_now(1));
  MenuSceneControllerTestAccess::start_fade(*f.controller);
  // No frame has run yet: the swap of the two fades happens inside the start call, before the
  // first wait.
  EXPECT_FALSE(f.fade_out->active_self());
  EXPECT_TRUE(f.fade_in->active_self());
  EXPECT_FALSE(f.scene->active_self());

  // 17 frames are about 0.283 s, just short of the 0.3 s wait; the 18th reaches it exactly.
  f.frames(17);
  EXPECT_FALSE(f.scene->active_self());
  f.frames(1);
  EXPECT_TRUE(f.scene->active_self());
  EXPECT_TRUE(f.fade_in->active_self());

  f.frames(18);
  EXPECT_TRUE(f.fade_out->active_self());
  EXPECT_FALSE(f.fade_in->active_self());
  EXPECT_TRUE(f.scene2->active_self());

  f.frames(18);
  EXPECT_FALSE(f.fade_in->active_self());
  EXPECT_TRUE(f.fade_out->active_self());
  EXPECT_FALSE(f.scene2->active_self());
  EXPECT_TRUE(f.scene->active_self());
  // After 54 frames, 0.9 s, the third step was the last, so the name is no longer running.
  EXPECT_FALSE(f.controller->sequence_running("LoadScene"));
}

}  // namespace
}  // namespace lplate
