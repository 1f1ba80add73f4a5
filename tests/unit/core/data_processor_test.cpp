#include "core/data_processor.h"

#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace lplate {
namespace {

// Scene 0 carries a DataProcessor on a start-up object; scene 1 carries
// another one, as a scene reloaded with its own copy would.
struct Fixture {
  lp::Registry registry;
  lp::Log log;
  std::unique_ptr<lp::World> world;

  Fixture() {
    registry.add<DataProcessor>();
    world = std::make_unique<lp::World>(registry, log);
    world->set_scene_builder([](lp::World& w, int index) {
      lp::ObjectRef o = w.create_object(index == 0 ? "StartUp" : "Copy");
      o->add_component<DataProcessor>();
      return true;
    });
  }
  ~Fixture() {
    world.reset();
    registry.reset_class_refs();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step_frame(lp::kHeadlessFrame);
  }
};

TEST(DataProcessor, FirstOnePersistsAndLaterCopiesRemoveThemselves) {
  Fixture f;
  ASSERT_TRUE(f.world->load_scene_now(0));
  ASSERT_TRUE(DataProcessor::Instance);
  DataProcessor* first = DataProcessor::Instance.get();
  first->FirstRun = true;

  for (int visit = 0; visit < 2; ++visit) {
    f.world->load_scene(1);
    f.frames(2);
    EXPECT_EQ(DataProcessor::Instance.get(), first);
    EXPECT_TRUE(first->alive());
    EXPECT_TRUE(DataProcessor::Instance->FirstRun);
  }
  // The copy's object stays, without its DataProcessor.
  lp::ObjectRef copy = f.world->find_path("Copy");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->get_component<DataProcessor>(), nullptr);
  EXPECT_TRUE(f.world->find_path("StartUp"));
  EXPECT_EQ(f.world->components_of(f.registry.of<DataProcessor>()).size(), 1u);
}

}  // namespace
}  // namespace lplate
