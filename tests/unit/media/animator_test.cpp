/*
 * Checks how an Animator advances its states and fires their keyframe events, both for clips built
 * in code and for clips read from scene text. Events are sent by name to a recorder component on
 * the same object, and the tests compare its list of calls with what the elapsed frames should
 * have produced. The later tests cover loading: a good scene must play its default state, and a
 * bad one must be refused with a log line that names the file.
 */
#include "platform/media/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media_fixture.h"
#include "platform/engine/scene_file.h"

namespace lp::test {
namespace {

// Writes down which keyframe operations reached it, with the frame count.
class EventRecorder : public Component {
 public:
  // Scene text refers to the component by this name in its "type" field.
  static constexpr std::string_view kClassName = "EventRecorder";
  static void describe(ClassBuilder<EventRecorder>& c) {
    // An event finds its method by the string given here. Say is the only one that takes an
    // argument, and the loading tests depend on that difference.
    c.op("Mark", &EventRecorder::Mark);
    c.op("Say", &EventRecorder::Say);
    c.op("Off", &EventRecorder::Off);
    c.op("Other", &EventRecorder::Other);
  }
  // The frame number lets a test pin an event to one exact frame rather than just to its order.
  void Mark() { calls.push_back("Mark@" + std::to_string(world().time().frame_count)); }
  void Say(std::string s) { calls.push_back("Say " + s); }
  void Off() {
    calls.push_back("Off");
    owner().set_active(false);
  }
  void Other() {
    calls.push_back("Other");
    // Starts another state while the animator is still handing out the events of the current one.
    owner().get_component<Animator>()->Play("B");
  }
  std::vector<std::string> calls;
};

// The recorder must be in the registry before the world is made from it. The builder reads the
// scene member at load time, so a test may set it after construction, and it captures this, so the
// fixture must not move.
struct AnimatorFixture : MediaFixture {
  AnimatorFixture() {
    registry.add<EventRecorder>();
    world = std::make_unique<World>(registry, log);
    world->set_scene_builder([this](World& w, int) {
      scene(w);
      return true;
    });
  }
};

AnimationClip clip(std::string state, float length, bool loop,
                   std::vector<AnimationEvent> events = {}) {
  AnimationClip c;
  c.state = std::move(state);
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  return c;
}

// Covers a one-second state with events at its start, at its middle and past its end. The event at
// 2.0 s lies beyond the clip, so it is due at the clip's end, 60 frames after Play.
TEST(Animator, EventsFireTheFrameTheirTimeIsReachedAndTheStateHoldsAtItsEnd) {
  AnimatorFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("cutscene");
    o->add_component<EventRecorder>();
    auto& a = o->add_component<Animator>();
    a.states = {clip("Intro", 1.0f, false,
                     {{0.0f, "Mark", {}}, {0.5f, "Mark", {}}, {2.0f, "Say", std::string("late")}})};
  });
  auto& a = *o->get_component<Animator>();
  auto& r = *o->get_component<EventRecorder>();
  EXPECT_EQ(a.last_state(), "");
  // Taken before Play so that the expected frames can be counted from it.
  const auto played_at = f.world->time().frame_count;
  a.Play("Intro");
  // At 60 frames a second 29 frames are about 0.483 s, just short of the second event.
  f.frames(29);
  ASSERT_EQ(r.calls.size(), 1u);  // the 0 s event, one frame after Play
  EXPECT_EQ(r.calls[0], "Mark@" + std::to_string(played_at + 1));
  f.frames(1);  // 30 frames: exactly 0.5 s
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[1], "Mark@" + std::to_string(played_at + 30));
  f.frames(30);  // the event past the end fires at the end
  ASSERT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(r.calls[2], "Say late");
  EXPECT_FALSE(a.playing());
  // A further second shows that a finished state neither starts over nor fires its last event
  // again.
  f.frames(60);
  EXPECT_EQ(r.calls.size(), 3u);
  EXPECT_EQ(a.last_state(), "Intro");
}

TEST(Animator, LoopingStateFiresOnEveryPassAndStopsWithItsObject) {
  AnimatorFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("walker");
    o->add_component<EventRecorder>();
    o->add_component<Animator>().states = {
        clip("Walk", 0.5f, true, {{0.25f, "Say", std::string("step")}})};
  });
  auto& a = *o->get_component<Animator>();
  auto& r = *o->get_component<EventRecorder>();
  a.Play("Walk");
  // Three passes of 0.5 s put the event at 0.25, 0.75 and 1.25 s, which gives three calls.
  f.seconds(1.5);
  EXPECT_EQ(r.calls.size(), 3u);
  o->set_active(false);
  f.seconds(1.0);
  EXPECT_EQ(r.calls.size(), 3u);
  // Switching the object off only holds the state where it is, so it still counts as playing.
  EXPECT_TRUE(a.playing());
}

// In both clips two events share the time 0.1 s, so they fall due in the same frame. The first one
// ends the pass, and the second must then never be heard.
TEST(Animator, EventThatSwitchesTheObjectOffOrPlaysAnotherStateEndsThePass) {
  AnimatorFixture f;
  ObjectRef off, other;
  f.load([&](World& w) {
    off = w.create_object("off");
    off->add_component<EventRecorder>();
    off->add_component<Animator>().states = {
        clip("A", 1.0f, false, {{0.1f, "Off", {}}, {0.1f, "Mark", {}}})};
    other = w.create_object("other");
    other->add_component<EventRecorder>();
    other->add_component<Animator>().states = {
        clip("A", 1.0f, false, {{0.1f, "Other", {}}, {0.1f, "Say", std::string("old")}}),
        clip("B", 1.0f, false, {{0.0f, "Say", std::string("new")}})};
  });
  off->get_component<Animator>()->Play("A");
  other->get_component<Animator>()->Play("A");
  // Long enough for B to start and fire its event at 0 s, but too short for B's full second to run
  // out.
  f.seconds(0.5);
  EXPECT_EQ(off->get_component<EventRecorder>()->calls, (std::vector<std::string>{"Off"}));
  EXPECT_EQ(other->get_component<EventRecorder>()->calls,
            (std::vector<std::string>{"Other", "Say new"}));
  EXPECT_EQ(other->get_component<Animator>()->last_state(), "B");
}

TEST(Animator, UnknownStateIsAFaultAndTheCurrentStateGoesOn) {
  AnimatorFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("arm");
    o->add_component<Animator>().states = {clip("ArmUp", 1.0f, false)};
  });
  auto& a = *o->get_component<Animator>();
  a.Play("ArmUp");
  // The refused call must leave the running state untouched, which the next two checks confirm.
  EXPECT_THROW(a.Play("ArmDown"), Fault);
  EXPECT_EQ(a.last_state(), "ArmUp");
  EXPECT_TRUE(a.playing());
}

TEST(Animator, EventWithoutReceiverLogsOneLine) {
  AnimatorFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("lonely");
    o->add_component<Animator>().states = {clip("A", 0.1f, false, {{0.0f, "Nobody", {}}})};
  });
  o->get_component<Animator>()->Play("A");
  // Ten frames outlast the 0.1 s clip, so a state that fired its event again would log a second
  // line.
  f.frames(10);
  EXPECT_EQ(f.log.count("Animator on lonely: event Nobody has no receiver"), 1);
}

TEST(Animator, SceneFileClipsWithEventsMotionAndDefaultState) {
  AnimatorFixture f;
  // The lambda returns nothing because ASSERT_TRUE leaves its function with a bare return.
  f.scene = [](World& w) {
    ASSERT_TRUE(load_scene_text(w, R"({"objects": [{"name": "arm", "components": [
        {"type": "EventRecorder"},
        {"type": "Animator", "defaultState": "ArmUp", "states": [
          ["ArmUp", 1, false, [[0.5, "Say", "half"]], ["rotation", [0, 0, 0], [0, 0, 90]]],
          ["Idle", 2, true]]}]}]})",
                                "arm.json"));
  };
  ASSERT_TRUE(f.world->load_scene_now(0));
  ObjectRef arm = f.world->find_path("arm");
  auto& a = *arm->get_component<Animator>();
  // No Play call comes before this; the default state starts from the scene text alone.
  EXPECT_EQ(a.last_state(), "ArmUp");
  ASSERT_EQ(a.states.size(), 2u);
  EXPECT_TRUE(a.states[1].loop);
  // One second is the whole clip, so the turn about z must have reached its end value of 90
  // degrees, and the event at 0.5 s must have fired once.
  f.seconds(1.0);
  EXPECT_EQ(arm->get_component<EventRecorder>()->calls, (std::vector<std::string>{"Say half"}));
  EXPECT_NEAR(to_euler_degrees(arm->local_rotation()).z, 90.0f, 1e-3f);
}

TEST(Animator, SceneFileRefusesAMalformedClip) {
  const char* bad[] = {
      R"([["Walk", 1]])",                 // no loop flag
      R"([["Walk", -1, true]])",          // negative length
      R"([["Walk", 1, true, [[0.5]]]])",  // event without operation
      R"([["Walk", 1, true, [], ["colour", [0,0,0], [1,1,1]]]])",
  };
  for (const char* states : bad) {
    AnimatorFixture f;
    // Starts as true so that a builder that never ran would fail the test instead of passing it.
    bool loaded = true;
    f.scene = [&](World& w) {
      loaded = load_scene_text(
          w,
          std::string(
              R"({"objects": [{"name": "a", "components": [{"type": "Animator", "states": )") +
              states + "}]}]}",
          "bad.json");
    };
    // The result is ignored because the fixture's builder reports true whatever the text loader
    // said; loaded carries the real answer.
    f.world->load_scene_now(0);
    EXPECT_FALSE(loaded) << states;
    ASSERT_FALSE(f.log.lines().empty()) << states;
    EXPECT_NE(f.log.lines().back().text.find("bad.json"), std::string::npos) << states;
  }
}

// An event no component of its object can take - a misspelt operation, or
// one given an argument it does not take - is refused when the scene loads,
// in one line naming it, rather than found only when it fires.
TEST(Animator, SceneFileRefusesAnEventNoComponentTakes) {
  struct Case {
    const char* event;
    const char* line;
  };
  // The path in the message counts from 0: first object, second component, first state, its item 3
  // (the event list), second event, and that event's item 1 (the operation name). The valid Mark
  // event placed first shows that the index points at the faulty one.
  const Case cases[] = {
      {R"([0.5, "Mrak"])",
       "ev.json: /objects/0/components/1/states/0/3/1/1: expected an operation of a component "
       "on arm taking no argument, got \"Mrak\""},
      {R"([0.5, "Say", 3])",
       "ev.json: /objects/0/components/1/states/0/3/1/1: expected an operation of a component "
       "on arm taking an int, got \"Say\""},
  };
  for (const Case& c : cases) {
    AnimatorFixture f;
    bool loaded = true;
    f.scene = [&](World& w) {
      loaded = load_scene_text(w,
                               std::string(R"({"objects": [{"name": "arm", "components": [
        {"type": "EventRecorder"},
        {"type": "Animator", "states": [["Up", 1, false, [[0.1, "Mark"], )") +
                                   c.event + "]]]}]}]}",
                               "ev.json");
    };
    f.world->load_scene_now(0);
    EXPECT_FALSE(loaded) << c.event;
    // Exactly one line is allowed, so a refusal that was also reported by a second layer would
    // fail here.
    ASSERT_EQ(f.log.lines().size(), 1u) << c.event;
    EXPECT_EQ(f.log.lines()[0].text, c.line);
  }
}

}  // namespace
}  // namespace lp::test
