#include <gtest/gtest.h>

#include "probe.h"

namespace lp::test {
namespace {

TEST(Scene, LoadRequestedMidFrameTakesEffectAfterTheFrame) {
  Fixture f;
  f.scenes.push_back([&](World& w) { f.probe(w.create_object("zero"), "zero"); });
  f.scenes.push_back([&](World& w) { f.probe(w.create_object("one"), "one"); });
  ASSERT_TRUE(f.world->load_scene_now(0));
  f.world->load_scene(1);
  // Code after the request in the same step still runs in the old scene.
  EXPECT_EQ(f.world->scene_index(), 0);
  EXPECT_TRUE(f.world->find_path("zero"));
  f.journal.lines.clear();
  f.frames(1);
  EXPECT_EQ(f.journal.lines,
            (std::vector<std::string>{"zero.update", "zero.late", "zero.disable", "zero.destroy",
                                      "one.awake", "one.enable", "one.start"}));
  EXPECT_EQ(f.world->scene_index(), 1);
  EXPECT_FALSE(f.world->find_path("zero"));
}

TEST(Scene, PersistentObjectsSurviveAndKeepTheirSequences) {
  Fixture f;
  ObjectRef keeper;
  f.scenes.push_back([&](World& w) {
    keeper = w.create_object("keeper");
    ObjectRef child = w.create_object("child", keeper);
    f.probe(child, "kept").invoke("Add", 1.0, 1);
    child->mark_persistent();  // marks its root
    f.probe(w.create_object("other"), "other");
  });
  f.scenes.push_back([&](World& w) { w.create_object("fresh"); });
  ASSERT_TRUE(f.world->load_scene_now(0));
  f.world->load_scene(1);
  f.frames(60);
  ASSERT_TRUE(keeper);
  EXPECT_TRUE(f.world->find_path("keeper/child"));
  EXPECT_FALSE(f.world->find_path("other"));
  EXPECT_EQ(f.world->find_path("keeper/child")->get_component<Probe>()->count, 1);
  EXPECT_EQ(f.world->object_count(), 3u);
}

TEST(Scene, UnloadDropsSequencesAndDelayedCallsOfTheOldScene) {
  Fixture f;
  f.scenes.push_back([&](World& w) {
    auto& p = f.probe(w.create_object("a"), "a");
    p.invoke("Ping", 10.0);
    p.start_sequence([]() -> Sequence {
      for (;;) co_await Wait{1.0};
    }());
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_EQ(f.world->sequence_count(), 1u);
  EXPECT_EQ(f.world->delayed_call_count(), 1u);
  f.world->load_scene(0);
  f.frames(1);
  EXPECT_EQ(f.world->sequence_count(), 1u);  // the reloaded scene's own
  EXPECT_EQ(f.world->delayed_call_count(), 1u);
  EXPECT_EQ(f.world->object_count(), 1u);
}

}  // namespace
}  // namespace lp::test
