/*
 * Checks when and in what order a World drives its components, from creation through frames to
 * removal, and with that its object handles, lookups, calls by name and world poses. Most tests
 * push a scene-building lambda into the Fixture, run it with load_scene_now(0), advance game time
 * with frames(n) and compare the journal, where a Probe writes its label and step. The pointers
 * and handles such a lambda fills are usable only after the load has run it. Journal lines pile up
 * until a test clears them, so an expected list covers everything since the load or the last
 * clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "probe.h"

namespace lp::test {
namespace {

using Lines = std::vector<std::string>;

// Two objects are needed for the order to show: awake and enable run as a pair, object by object,
// and the first start waits until the last object has had its pair. A start may therefore count on
// its neighbours being awake, while an awake may not count on objects created after its own.
TEST(Lifecycle, SceneLoadRunsEveryCreationStepBeforeAnyStart) {
  Fixture f;
  f.scenes.push_back([&](World& w) {
    f.probe(w.create_object("a"), "a");
    f.probe(w.create_object("b"), "b");
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_EQ(f.journal.lines,
            (Lines{"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start"}));
  // The starts already ran inside the load, so this frame holds updates and late updates alone,
  // and the late pass begins only after the last update.
  f.journal.lines.clear();
  f.frames(1);
  EXPECT_EQ(f.journal.lines, (Lines{"a.update", "b.update", "a.late", "b.late"}));
}

TEST(Lifecycle, ObjectActivatedLaterWakesAtOnceAndStartsBeforeItsFirstFrame) {
  Fixture f;
  ObjectRef late;
  f.scenes.push_back([&](World& w) {
    late = w.create_object("late");
    // Switched off before the probe is added, so the probe never sits on an active object and
    // nothing can wake it early.
    late->set_active(false);
    f.probe(late, "late");
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  f.frames(2);
  EXPECT_TRUE(f.journal.lines.empty());  // inactive: no step at all
  // Awake and enable run inside set_active itself; start is left to the next frame, which runs it
  // ahead of that frame's update.
  late->set_active(true);
  EXPECT_EQ(f.journal.lines, (Lines{"late.awake", "late.enable"}));
  f.frames(1);
  EXPECT_EQ(f.journal.lines,
            (Lines{"late.awake", "late.enable", "late.start", "late.update", "late.late"}));
}

// Awake needs only an active object; enable, start and the updates also need the component
// enabled. Enabling it later goes on from where it stopped, without a second awake.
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
  // The child goes with its parent, so the count falls from 2 to 0 within this call, before any
  // frame has run.
  f.world->destroy(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(f.world->object_count(), 0u);
  EXPECT_THROW(a->name(), Fault);
  // The check above proves that a fault is thrown; this second call catches one to read its text.
  // On its own it would pass silently if nothing were thrown, so both are needed. The message
  // still names the object after its destruction.
  try {
    a->name();
  } catch (const Fault& e) {
    EXPECT_STREQ(e.what(), "missing object 'a'");
  }
  EXPECT_EQ(f.journal.lines.back(), "a.destroy");
  // Ends the frame of the destruction, after which the object's storage may be given out again.
  // Without it the check that the old handle stays missing would not cover reuse.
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
  // A Ref can be asked after the removal whether its component is still there; a plain pointer
  // could not.
  Ref<Probe> first = a->get_shared<Probe>();
  first->remove();
  EXPECT_FALSE(first);
  EXPECT_TRUE(a);
  // No frame has run since the removal, so the lookup must pass over the first probe at once.
  ASSERT_NE(a->get_component<Probe>(), nullptr);
  EXPECT_EQ(a->get_component<Probe>()->label, "second");
  f.journal.lines.clear();
  f.frames(1);
  EXPECT_EQ(f.journal.lines, (Lines{"second.update", "second.late"}));
}

// get_component keeps its answers between calls: each change of the object's components must
// show in the next answer.
TEST(Lifecycle, GetComponentFollowsComponentsComingAndGoing) {
  Fixture f;
  ObjectRef a;
  f.scenes.push_back([&](World& w) { a = w.create_object("a"); });
  ASSERT_TRUE(f.world->load_scene_now(0));
  // Asked while there is no probe, so that "none" becomes a kept answer which the probe added next
  // has to replace.
  EXPECT_EQ(a->get_component<Probe>(), nullptr);
  f.probe(a, "first");
  Probe* first = a->get_component<Probe>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->label, "first");
  // With two components of one class the answer is the one added first, so this addition must
  // leave it as it was.
  f.probe(a, "second");
  EXPECT_EQ(a->get_component<Probe>(), first);
  first->remove();
  ASSERT_NE(a->get_component<Probe>(), nullptr);
  EXPECT_EQ(a->get_component<Probe>()->label, "second");
  a->get_component<Probe>()->remove();
  EXPECT_EQ(a->get_component<Probe>(), nullptr);
}

// The fault ends at call_op, which returns false and logs one error naming the class and the
// operation. Nothing is rolled back: what Boom wrote to the journal before the fault remains.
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

// An operation is found by its name together with the kind of its argument. Add with an integer
// exists and Add with nothing does not; that mismatch gives a false return and a log line, not a
// Fault.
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
  // Both calls get the same delay, so they would fall due in the same frame; only the removal of q
  // can make their counts differ.
  p->invoke("Add", 0.5, 2);
  q->invoke("Add", 0.5, 2);
  auto keep_q = q->object()->get_shared<Probe>();  // so its fields stay readable after removal
  // One frame short: 29 frames of 1/60 s make about 0.483 s, under the delay of 0.5 s.
  f.frames(29);
  EXPECT_EQ(p->count, 0);
  q->remove();
  f.frames(1);  // 30 frames = 0.5 s
  EXPECT_EQ(p->count, 2);
  EXPECT_EQ(q->count, 0);
  EXPECT_EQ(f.world->delayed_call_count(), 0u);
  // The name is looked up when the call is asked for, so a wrong one faults here, at the caller,
  // and not a second later.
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
    // C itself stays switched on. It drops out of the tag lookup because activity is judged along
    // the whole chain of parents.
    b->set_active(false);
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  EXPECT_EQ(f.world->find_with_tag("Finish")->name(), "A");
  // The number picks the match in hierarchy order, counted from 1: A is the first, and C becomes
  // the second once B is active.
  EXPECT_FALSE(f.world->find_with_tag("Finish", 2));  // C is under an inactive parent
  // find_path reaches inactive objects where find_with_tag does not, so B can be switched on by
  // its path.
  f.world->find_path("Root/B")->set_active(true);
  EXPECT_EQ(f.world->find_with_tag("Finish", 2)->name(), "C");
  EXPECT_EQ(f.world->find_path("Root/B/C")->path(), "Root/B/C");
  EXPECT_FALSE(f.world->find_path("Root/X"));
  // A path that leads nowhere gives an empty handle, but a child index out of range throws: Root
  // has two children.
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
  // Setting a world position works back through the parent. The origin less the parent's (10, 0,
  // 0) is (-10, 0, 0), and undoing the turn takes -X to -Z, so the local z becomes -10.
  child->set_position({0, 0, 0});
  EXPECT_NEAR(child->local_position().z, -10.0f, 1e-4);
  // The angles must survive the round trip as given: 200 may not come back as -160, though both
  // are the same turn.
  const glm::vec3 e = to_euler_degrees(euler_degrees({10, 200, 30}));
  EXPECT_NEAR(e.x, 10.0f, 1e-3);
  EXPECT_NEAR(e.y, 200.0f, 1e-3);
  EXPECT_NEAR(e.z, 30.0f, 1e-3);
}

// The world pose is kept between changes: after each change anywhere above, it
// is the one worked out afresh from the local poses, and its version moves
// for the objects below the change only.
TEST(Lifecycle, KeptWorldPoseFollowsEveryChangeAbove) {
  Fixture f;
  World& w = *f.world;
  ObjectRef top = w.create_object("top");
  ObjectRef mid = w.create_object("mid", top);
  ObjectRef leaf = w.create_object("leaf", mid);
  ObjectRef aside = w.create_object("aside", top);
  ObjectRef other = w.create_object("other");
  top->set_position({1, 2, 3});
  mid->set_local_position({0, 0, 2});
  mid->set_local_scale({2, 2, 2});
  leaf->set_local_position({1, 0, 0});

  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };
  // Works the pose out from local values alone, so it cannot share a mistake with the kept one. It
  // climbs from the object to its root, and at each parent scales the position first, then turns
  // it, then shifts it; another order would give another place. Scale does not enter the rotation.
  const auto afresh = [](const Object& o) {
    Pose pose{o.local_position(), o.local_rotation()};
    for (Object* p = o.parent().get(); p; p = p->parent().get()) {
      pose.position =
          p->local_position() + p->local_rotation() * (p->local_scale() * pose.position);
      pose.rotation = p->local_rotation() * pose.rotation;
    }
    return pose;
  };
  // moves_aside tells whether the change lies above aside, which hangs directly under top. Every
  // change must reach leaf, so that needs no field.
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool moves_aside;
  };
  // The changes run in this order on one tree and build on each other: moving other reaches leaf
  // only because mid was put under it just before. With false, set_parent keeps the local pose and
  // the world pose jumps; without it, the world pose is kept.
  const std::vector<Change> changes = {
      {"top moved",
       [&] {
         top->set_position({-4, 0, 1});
       },
       true},
      {"top turned",
       [&] {
         top->set_rotation(euler_degrees({0, 90, 0}));
       },
       true},
      {"mid scaled",
       [&] {
         mid->set_local_scale({1, 3, 0.5f});
       },
       false},
      {"mid turned",
       [&] {
         mid->set_local_rotation(euler_degrees({30, 0, 0}));
       },
       false},
      {"leaf set in world",
       [&] {
         leaf->set_position({5, 5, 5});
       },
       false},
      {"mid under other", [&] { mid->set_parent(other, false); }, false},
      {"other moved",
       [&] {
         other->set_position({0, 7, 0});
       },
       false},
      {"mid back, pose kept", [&] { mid->set_parent(top); }, false},
      {"top inactive and moved",
       [&] {
         top->set_active(false);
         top->set_position({9, 9, 9});
         top->set_active(true);
       },
       true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const std::uint64_t leaf_seen = leaf->pose_version();
    const std::uint64_t aside_seen = aside->pose_version();
    c.apply();
    // The version must move even when mid goes back under top with its world pose kept, so a new
    // version means the pose may differ, not that it does.
    EXPECT_NE(leaf->pose_version(), leaf_seen);
    EXPECT_EQ(aside->pose_version() != aside_seen, c.moves_aside);
    for (ObjectRef o : {top, mid, leaf, aside}) {
      const Pose want = afresh(*o);
      EXPECT_NEAR(glm::distance(o->position(), want.position), 0.0f, 1e-4f) << o->name();
      // A quaternion and its negative are the same rotation, hence the absolute value of the dot
      // product.
      EXPECT_NEAR(std::abs(glm::dot(o->rotation(), want.rotation)), 1.0f, 1e-5f) << o->name();
    }
  }
  // Only mid was ever scaled, last to (1, 3, 0.5), so leaf's scale through its parents is exactly
  // that, even after mid's trip under other and back.
  EXPECT_EQ(leaf->lossy_scale(), glm::vec3(1.0f, 3.0f, 0.5f));
}

// Notes World::step_serial() in each of its steps.
struct SerialNote : Component {
  static constexpr std::string_view kClassName = "SerialNote";
  static void describe(ClassBuilder<SerialNote>&) {}
  // Borrowed from the test and shared by all the notes, so entries stand in the order the steps
  // ran. The steps use it unchecked: it must be set before the first frame.
  std::vector<std::pair<std::string, std::uint64_t>>* notes = nullptr;
  std::string label;
  void update() override { notes->emplace_back(label + ".update", world().step_serial()); }
  void late_update() override { notes->emplace_back(label + ".late", world().step_serial()); }
};

// Steps one apart ran back to back in one phase; a skipped component does not part them, the
// end of a phase and of a frame do.
TEST(Lifecycle, StepSerialIsOneApartOnlyForStepsThatRanBackToBack) {
  Fixture f;
  f.registry.add<SerialNote>();
  std::vector<std::pair<std::string, std::uint64_t>> notes;
  f.scenes.push_back([&](World& w) {
    for (const char* label : {"A", "Off", "C"}) {
      SerialNote& n = w.create_object(label)->add_component<SerialNote>();
      n.notes = &notes;
      n.label = label;
      // Off lies between A and C in the hierarchy, so a serial that counted skipped components
      // would leave a gap between those two.
      if (n.label == "Off") n.set_enabled(false);
    }
  });
  ASSERT_TRUE(f.world->load_scene_now(0));
  f.frames(2);
  const std::vector<std::string> order{"A.update", "C.update", "A.late", "C.late",
                                       "A.update", "C.update", "A.late", "C.late"};
  ASSERT_EQ(notes.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(notes[i].first, order[i]);
  for (std::size_t i = 1; i < notes.size(); ++i) {
    // Each frame gives four entries: A and C updating, then A and C in the late phase. An odd i
    // compares C with the A just before it, so the serials differ by exactly 1. An even i crosses
    // a border, from C.update to A.late at 2 and from C.late to the next frame's A.update at 4, so
    // they must not.
    const bool same_phase = i % 2 == 1;
    EXPECT_EQ(notes[i].second - notes[i - 1].second == 1, same_phase) << notes[i].first;
    // The check above would also accept a serial that stood still or ran backwards across a
    // border; this one demands growth.
    EXPECT_GT(notes[i].second, notes[i - 1].second) << notes[i].first;
  }
}

}  // namespace
}  // namespace lp::test
