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

// components_of answers from an index by class: each change of the tree -
// a component added or removed, an object moved, created or destroyed -
// shows in the next answer, in hierarchy order.
TEST(Scene, ComponentsOfFollowsEveryChangeOfTheTree) {
  Fixture f;
  const ClassInfo& probe = f.registry.of<Probe>();
  auto labels = [&] {
    std::vector<std::string> out;
    for (Component* c : f.world->components_of(probe)) out.push_back(static_cast<Probe*>(c)->label);
    return out;
  };
  ObjectRef a = f.world->create_object("A");
  ObjectRef b = f.world->create_object("B");
  f.probe(a, "a");
  EXPECT_EQ(labels(), (std::vector<std::string>{"a"}));
  Probe& b1 = f.probe(b, "b1");
  f.probe(b, "b2");
  EXPECT_EQ(labels(), (std::vector<std::string>{"a", "b1", "b2"}));
  a->set_parent(b);
  EXPECT_EQ(labels(), (std::vector<std::string>{"b1", "b2", "a"}));
  b1.remove();
  EXPECT_EQ(labels(), (std::vector<std::string>{"b2", "a"}));
  f.probe(f.world->create_object("C", a), "c");
  EXPECT_EQ(labels(), (std::vector<std::string>{"b2", "a", "c"}));
  f.world->destroy(a);  // with its child: both vanish at once, not at the frame's end
  EXPECT_EQ(labels(), (std::vector<std::string>{"b2"}));
  f.frames(1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"b2"}));
}

// A missing service names its type as written in the code.
TEST(Scene, AMissingServiceFaultNamesItsType) {
  Fixture f;
  try {
    f.world->service<Journal>();
    FAIL() << "no fault";
  } catch (const Fault& e) {
    EXPECT_STREQ(e.what(), "no service lp::test::Journal");
  }
}

// The answers are kept between asks: each ask still finds the service there now, one added
// after an ask that found none, or one that took another's place.
TEST(Scene, AServiceAskedForIsTheOneThereNow) {
  Fixture f;
  World& w = *f.world;
  EXPECT_EQ(w.find_service<Journal>(), nullptr);
  auto first = std::make_shared<Journal>();
  w.add_service(first);
  EXPECT_EQ(w.find_service<Journal>(), first.get());
  auto second = std::make_shared<Journal>();
  w.add_service(second);
  EXPECT_EQ(w.find_service<Journal>(), second.get());
}

// A single component with a class-wide reference and a class-wide count, as the game's are.
class Single : public Component {
 public:
  static constexpr std::string_view kClassName = "Single";
  static void describe(ClassBuilder<Single>& c) {
    c.instance(&Single::Instance);
    c.class_wide(&Single::Count);
  }
  void awake() override {
    for (const auto& c : owner().components()) {
      if (c.get() == this) Instance = std::static_pointer_cast<Single>(c);
    }
    ++Count;
  }
  static std::shared_ptr<Single> Instance;
  static int Count;
};
std::shared_ptr<Single> Single::Instance;
int Single::Count = 0;

// A second run of the game (its own registry and world) while the first stands still: it
// starts with none of the first's class-wide state, and the first gets all of its own back.
TEST(Scene, ClassWideStateSetAsideForASecondRunComesBackWhole) {
  Fixture first;
  first.registry.add<Single>();
  first.world->create_object("one")->add_component<Single>();
  const std::shared_ptr<Single> mine = Single::Instance;
  ASSERT_TRUE(mine);
  ASSERT_EQ(Single::Count, 1);
  {
    const Registry::SetAside aside = first.registry.set_aside();
    EXPECT_FALSE(Single::Instance);
    EXPECT_EQ(Single::Count, 0);
    Fixture second;
    second.registry.add<Single>();
    second.world->create_object("two")->add_component<Single>();
    second.world->create_object("three")->add_component<Single>();
    EXPECT_EQ(Single::Count, 2);
    second.world.reset();
    second.registry.reset_class_refs();  // as the second run's end does
  }
  EXPECT_EQ(Single::Instance, mine);
  EXPECT_EQ(Single::Count, 1);
  first.registry.reset_class_refs();
  Single::Count = 0;
}

}  // namespace
}  // namespace lp::test
