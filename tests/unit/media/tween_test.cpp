/*
 * Checks a Tween's playback, its loops and the properties it can drive, and that a scene file with
 * a wrong property is reported. Each test builds an object with one tween, steps a counted number
 * of frames at 60 to the second, and compares the driven value with the linear share of the way
 * from start to end.
 */
#include "platform/media/tween.h"

#include <gtest/gtest.h>

#include "media_fixture.h"
#include "platform/engine/scene_file.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

// Leaves autoPlay alone, so the tween stays idle unless the test calls Play or sets the flag on
// the returned reference.
Tween& add_tween(ObjectRef o, TweenProperty p, glm::vec3 from, glm::vec3 to, float duration,
                 TweenLoop loop = TweenLoop::kNone) {
  Tween& t = o->add_component<Tween>();
  t.property = p;
  t.from = from;
  t.to = to;
  t.duration = duration;
  t.loop = loop;
  return t;
}

TEST(Tween, PlaysPausesAndResumesWhereItStopped) {
  MediaFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("needle");
    add_tween(o, TweenProperty::kPosition, {0, 0, 0}, {10, 0, 0}, 1.0f);
  });
  Tween& t = *o->get_component<Tween>();
  EXPECT_EQ(t.state(), TweenState::kIdle);
  f.frames(6);
  EXPECT_EQ(o->local_position().x, 0.0f);  // nothing moves until it plays

  t.Play();
  EXPECT_EQ(t.state(), TweenState::kPlaying);
  // A quarter of the 1 s run from 0 to 10 gives 2.5.
  f.frames(15);  // 0.25 s
  EXPECT_FLOAT_EQ(o->local_position().x, 2.5f);
  t.Pause();
  EXPECT_EQ(t.state(), TweenState::kPaused);
  // Paused frames must not count: the 30 frames after resuming continue from 15, and 45 of 60
  // gives 7.5.
  f.frames(30);
  EXPECT_FLOAT_EQ(o->local_position().x, 2.5f);
  t.Play();
  f.frames(30);  // 0.75 s played
  EXPECT_FLOAT_EQ(o->local_position().x, 7.5f);
  f.frames(15);
  EXPECT_FLOAT_EQ(o->local_position().x, 10.0f);
  EXPECT_EQ(t.state(), TweenState::kIdle);  // ran to its end and stays there
  f.frames(10);
  EXPECT_FLOAT_EQ(o->local_position().x, 10.0f);
}

TEST(Tween, LoopsRestartOrGoBackAndForth) {
  MediaFixture f;
  ObjectRef restart, yoyo;
  f.load([&](World& w) {
    restart = w.create_object("restart");
    add_tween(restart, TweenProperty::kScale, {1, 1, 1}, {2, 2, 2}, 0.5f, TweenLoop::kRestart)
        .autoPlay = true;
    yoyo = w.create_object("yoyo");
    add_tween(yoyo, TweenProperty::kPosition, {0, 0, 0}, {0, 4, 0}, 0.5f, TweenLoop::kYoyo)
        .autoPlay = true;
  });
  // Each pass is 30 frames, so 45 is one and a half. The restarting scale is halfway from 1 to 2
  // again, at 1.5; the other has been to 4 and is halfway back, at 2.
  f.frames(45);  // 0.75 s: half a pass into the second round
  EXPECT_FLOAT_EQ(restart->local_scale().x, 1.5f);
  EXPECT_FLOAT_EQ(yoyo->local_position().y, 2.0f);  // on its way back
  f.frames(15);                                     // 1 s
  EXPECT_FLOAT_EQ(yoyo->local_position().y, 0.0f);
  EXPECT_EQ(yoyo->get_component<Tween>()->state(), TweenState::kPlaying);
}

TEST(Tween, RotationIsInEulerDegrees) {
  MediaFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("arrow");
    add_tween(o, TweenProperty::kRotation, {0, 0, 0}, {0, 0, -90}, 1.0f).autoPlay = true;
  });
  f.frames(30);
  const glm::quat half = euler_degrees({0, 0, -45});
  // The dot product of two unit quaternions is 1 when they are the same rotation, which avoids
  // comparing angles that can be written in several ways.
  EXPECT_NEAR(glm::dot(o->local_rotation(), half), 1.0f, 1e-5f);  // same rotation
  f.frames(30);
  // The angle is read back in positive form: -90 comes out as 270.
  EXPECT_NEAR(to_euler_degrees(o->local_rotation()).z, 270.0f, 1e-3f);
}

TEST(Tween, MovesAUiElementsRect) {
  MediaFixture f;
  // The world already exists, but it works from this same registry, so adding the UI classes
  // before the scene is built is early enough.
  register_ui(f.registry);
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("arrow");
    o->add_component<Rect>();
    add_tween(o, TweenProperty::kUiPosition, {0, 100, 0}, {0, 140, 0}, 0.5f).autoPlay = true;
  });
  // Half of the 30 frames, so y is halfway from 100 to 140.
  f.frames(15);
  EXPECT_FLOAT_EQ(o->get_component<Rect>()->position.y, 120.0f);
}

TEST(Tween, SceneFileNamesTheChoicesWhenOneIsWrong) {
  MediaFixture f;
  f.scene = [](World& w) {
    load_scene_text(w, R"({"objects": [{"name": "a", "components": [
                          {"type": "Tween", "property": "colour"}]}]})",
                    "bad.json");
  };
  // The fixture's builder returns true even when the text is refused, so the result says nothing
  // here and the log is what gets checked.
  f.world->load_scene_now(0);
  ASSERT_FALSE(f.log.lines().empty());
  const std::string& line = f.log.lines().back().text;
  EXPECT_NE(line.find("bad.json"), std::string::npos) << line;
  EXPECT_NE(line.find("\"position\", \"rotation\", \"scale\" or \"uiPosition\""), std::string::npos)
      << line;
}

}  // namespace
}  // namespace lp::test
