#include <gtest/gtest.h>

#include "probe.h"

namespace lp::test {
namespace {

using Lines = std::vector<std::string>;

TEST(Lifecycle, SceneLoadRunsEveryCreationStepBeforeAnyStart) {
  Fixture f;
  f.scenes.push_back([&](World& w) {
    f.probe(w.create_object("a"), "a");
    f.probe(w.create_object("b"), "b");
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_EQ(f.journal.lines,
            (Lines{"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start"}));
  f.journal.lines.clear();
  f.frames(1);
  EXPECT_EQ(f.journal.lines, (Lines{"a.update", "b.update", "a.late", "b.late"}));
}

TEST(Lifecycle, ObjectActivatedLaterWakesAtOnceAndStartsBeforeItsFirstFrame) {
  Fixture f;
  ObjectRef late;
  f.scenes.push_back([&](World& w) {
    late = w.create_object("late");
    late->set_active(false);
    f.probe(late, "late");
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  f.frames(2);
  EXPECT_TRUE(f.journal.lines.empty());  // inactive: no step at all
  late->set_active(true);
  EXPECT_EQ(f.journal.lines, (Lines{"late.awake", "late.enable"}));
  f.frames(1);
  EXPECT_EQ(f.journal.lines,
            (Lines{"late.awake", "late.enable", "late.start", "late.update", "late.late"}));
}

TEST(Lifecycle, DisabledComponentWakesButNeitherStartsNorUpdates) {
  Fixture f;
  Probe* p = nullptr;
  f.scenes.push_back([&](World& w) {
    p = &f.probe(w.create_object("a"), "a");
    p->set_enabled(false);
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  f.frames(1);
  EXPECT_EQ(f.journal.lines, (Lines{"a.awake"}));
  p->set_enabled(true);
  f.frames(1);
  EXPECT_EQ(f.journal.lines, (Lines{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST(Lifecycle, DestroyedObjectIsMissingAtOnceAndFreedAfterTheFrame) {
  Fixture f;
  ObjectRef a;
  f.scenes.push_back([&](World& w) {
    a = w.create_object("a");
    w.create_object("child", a);
    f.probe(a, "a");
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_EQ(f.world->object_count(), 2u);
  f.world->destroy(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(f.world->object_count(), 0u);
  EXPECT_THROW(a->name(), Fault);
  try {
    a->name();
  } catch (const Fault& e) {
    EXPECT_STREQ(e.what(), "missing object 'a'");
  }
  EXPECT_EQ(f.journal.lines.back(), "a.destroy");
  f.frames(1);
  // A new object may reuse the slot; the old handle stays missing.
  ObjectRef b = f.world->create_object("b");
  EXPECT_TRUE(b);
  EXPECT_FALSE(a);
}

TEST(Lifecycle, RemovedComponentKeepsItsObjectAndSiblings) {
  Fixture f;
  ObjectRef a;
  f.scenes.push_back([&](World& w) {
    a = w.create_object("a");
    f.probe(a, "first");
    f.probe(a, "second");
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  Ref<Probe> first = a->get_shared<Probe>();
  first->remove();
  EXPECT_FALSE(first);
  EXPECT_TRUE(a);
  ASSERT_NE(a->get_component<Probe>(), nullptr);
  EXPECT_EQ(a->get_component<Probe>()->label, "second");
  f.journal.lines.clear();
  f.frames(1);
  EXPECT_EQ(f.journal.lines, (Lines{"second.update", "second.late"}));
}

TEST(Lifecycle, FaultInAnOperationEndsOnlyThatOperation) {
  Fixture f;
  Probe* p = nullptr;
  f.scenes.push_back([&](World& w) { p = &f.probe(w.create_object("a"), "a"); });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_FALSE(f.world->call_op(*p, "Boom"));
  EXPECT_EQ(f.journal.lines.back(), "a.Boom before");  // earlier steps stay, later ones do not run
  ASSERT_EQ(f.log.lines().size(), 1u);
  EXPECT_EQ(f.log.lines()[0].text, "Probe.Boom: missing object (unset)");
  EXPECT_EQ(f.log.lines()[0].level, LogLevel::kError);
  f.frames(1);
  EXPECT_EQ(f.journal.lines.back(), "a.late");  // the game goes on
}

TEST(Lifecycle, OperationTableCallsByNameAndArgument) {
  Fixture f;
  Probe* p = nullptr;
  f.scenes.push_back([&](World& w) { p = &f.probe(w.create_object("a"), "a"); });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_TRUE(f.world->call_op(*p, "Add", 5));
  EXPECT_TRUE(f.world->call_op(*p, "Say", std::string("hi")));
  EXPECT_EQ(p->count, 5);
  EXPECT_EQ(f.journal.lines.back(), "a.Say hi");
  EXPECT_FALSE(f.world->call_op(*p, "Add"));  // wrong argument kind: logged, not called
  EXPECT_EQ(f.log.lines().back().text, "Probe: no operation Add taking no argument");
}

TEST(Lifecycle, DelayedCallRunsAfterItsGameTimeAndEndsWithTheComponent) {
  Fixture f;
  Probe* p = nullptr;
  Probe* q = nullptr;
  f.scenes.push_back([&](World& w) {
    p = &f.probe(w.create_object("a"), "a");
    q = &f.probe(w.create_object("b"), "b");
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  p->invoke("Add", 0.5, 2);
  q->invoke("Add", 0.5, 2);
  auto keep_q = q->object()->get_shared<Probe>();  // so its fields stay readable after removal
  f.frames(29);
  EXPECT_EQ(p->count, 0);
  q->remove();
  f.frames(1);  // 30 frames = 0.5 s
  EXPECT_EQ(p->count, 2);
  EXPECT_EQ(q->count, 0);
  EXPECT_EQ(f.world->delayed_call_count(), 0u);
  EXPECT_THROW(p->invoke("Nope", 1.0), Fault);
}

TEST(Lifecycle, TagAndPathLookupFollowHierarchyOrderAndActivity) {
  Fixture f;
  f.scenes.push_back([&](World& w) {
    ObjectRef root = w.create_object("Root");
    ObjectRef a = w.create_object("A", root);
    ObjectRef b = w.create_object("B", root);
    ObjectRef c = w.create_object("C", b);
    a->set_tag("Finish");
    c->set_tag("Finish");
    b->set_active(false);
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_EQ(f.world->find_with_tag("Finish")->name(), "A");
  EXPECT_FALSE(f.world->find_with_tag("Finish", 2));  // C is under an inactive parent
  f.world->find_path("Root/B")->set_active(true);
  EXPECT_EQ(f.world->find_with_tag("Finish", 2)->name(), "C");
  EXPECT_EQ(f.world->find_path("Root/B/C")->path(), "Root/B/C");
  EXPECT_FALSE(f.world->find_path("Root/X"));
  EXPECT_THROW(f.world->find_path("Root")->child(5), Fault);
}

TEST(Lifecycle, WorldPoseComposesThroughParents) {
  Fixture f;
  ObjectRef parent = f.world->create_object("p");
  ObjectRef child = f.world->create_object("c", parent);
  parent->set_position({10, 0, 0});
  parent->set_rotation(euler_degrees({0, 90, 0}));
  child->set_local_position({0, 0, 1});
  const glm::vec3 p = child->position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5);  // +Z turned 90 degrees about Y is +X
  EXPECT_NEAR(p.z, 0.0f, 1e-5);
  child->set_position({0, 0, 0});
  EXPECT_NEAR(child->local_position().z, -10.0f, 1e-4);
  const glm::vec3 e = to_euler_degrees(euler_degrees({10, 200, 30}));
  EXPECT_NEAR(e.x, 10.0f, 1e-3);
  EXPECT_NEAR(e.y, 200.0f, 1e-3);
  EXPECT_NEAR(e.z, 30.0f, 1e-3);
}

}  // namespace
}  // namespace lp::test
