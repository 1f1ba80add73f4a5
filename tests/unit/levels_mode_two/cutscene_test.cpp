// Cutscenes: the events a cutscene's keyframes call, the end sequence and
// its waits, the path follower and the typewriter.
#include <gtest/gtest.h>

#include "tests/unit/levels_mode_two/traffic_fixture.h"

namespace lplate::test {
namespace {

// Fires cutscene events by direct call or by name and checks what they show and how long the end
// sequence takes. The accessor dereferences a shared Instance, so a level must be entered before
// it is used, and the controller it returns is the one on the opened level's root. Ending events
// run on from the statement to the engine button and then close the root. The path follower is
// stepped until it stops by itself, and the typewriter is checked at one step every 0.1 s, which
// is six frames.
CutSceneAnimatorController& cutscene() {
  return *CutSceneAnimatorController::Instance;
}

TEST(Cutscene, TheLevelsRootOpensAndTheDrivingCameraGoesOff) {
  TrafficFixture f(2);
  f.enter_level();
  EXPECT_TRUE(f.visible("CutScenes/CutScene2"));
  EXPECT_FALSE(f.visible("CutScenes/CutScene1"));
  EXPECT_EQ(cutscene().owner().name(), "CutScene2");
  // The driving camera is expected back only when an ending event has run its sequence.
  EXPECT_FALSE(f.visible("Scene/RccCamera"));
}

TEST(Cutscene, LoadSceneSwitchesCamerasAndStartsTheCarsTween) {
  TrafficFixture f(2);
  f.enter_level();
  cutscene().LoadScene2();
  EXPECT_TRUE(f.visible("CutScenes/CutScene2/Cam2"));
  EXPECT_FALSE(f.visible("CutScenes/CutScene2/Cam1"));
  EXPECT_TRUE(f.visible("CutScenes/CutScene2/DemoCar"));
  EXPECT_EQ(f.obj("CutScenes/CutScene2/DemoCar")->get_component<lp::Tween>()->state(),
            lp::TweenState::kPlaying);
  // 600 frames, as long as the longest wait in the table of endings, so a sequence started by
  // mistake would have shown the button.
  f.seconds(10);
  EXPECT_FALSE(f.visible("Canvas/EngineBtn"));  // not an ending event
}

struct EndingCase {
  int level;
  const char* event;
  int frames;  // until the engine button
};

class Ending : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Ending, StatementThenDrivingCameraAndEngineButton) {
  const EndingCase& c = GetParam();
  TrafficFixture f(c.level);
  f.enter_level();
  // Cleared after entering, so the log counts below belong to this one event.
  f.log.clear();
  // The event is looked up by its name, so the strings in the table must match the controller's
  // method names.
  f.world->call_op(cutscene(), c.event);
  const std::string root = "CutScenes/CutScene" + std::to_string(c.level);
  EXPECT_TRUE(f.visible("Canvas/Statement"));
  EXPECT_TRUE(f.visible("Canvas/Statement/Sign" + std::to_string(c.level)));
  EXPECT_EQ(f.log.count(c.level == 1 ? "Its Working123" : "Its Working"), 1);
  EXPECT_EQ(f.log.count("Its Working1122334455667"), 1);
  // Only the first level's ending sets the path follower going.
  EXPECT_EQ(cutscene().Player->get_component<MovePathScript>()->enabled(), c.level == 1);
  f.frames(c.frames - 1);
  EXPECT_FALSE(f.visible("Canvas/EngineBtn"));
  f.frames(1);
  EXPECT_TRUE(f.visible("Canvas/EngineBtn"));
  EXPECT_FALSE(f.visible("Canvas/Statement"));
  EXPECT_FALSE(f.visible("Scene/TrafficLights"));
  // The root outlasts the statement and the lights: it is still open when the button appears and
  // closes within the next six frames.
  EXPECT_TRUE(f.visible(root));
  f.frames(6);  // 0.1 s
  EXPECT_FALSE(f.visible(root));
  EXPECT_TRUE(f.visible("Scene/RccCamera"));
  // Compared with a condition and not with true, so the object must also stay off in the other
  // four levels.
  EXPECT_EQ(f.active("Scene/Levels/Level4/First"), c.level == 4);
}

// At 60 frames a second, 600 frames are 10 s and 330 are 5.5 s; only level 1 takes the longer
// wait.
INSTANTIATE_TEST_SUITE_P(Levels, Ending,
                         ::testing::Values(EndingCase{1, "Indicator", 600},
                                           EndingCase{2, "Brake", 330},
                                           EndingCase{3, "LoadScene3", 330},
                                           EndingCase{4, "WalkCitizen", 330},
                                           EndingCase{5, "Signal", 330}));

TEST(Cutscene, EventsLightTheLampsTheLightsAndTheLevelFourWalkers) {
  TrafficFixture f(2);
  f.enter_level();
  cutscene().Indicator();
  EXPECT_TRUE(f.active("CutScenes/CutScene2/DemoCar/Lamp0"));
  EXPECT_FALSE(f.active("CutScenes/CutScene2/DemoCar/Lamp1"));
  cutscene().Brake();
  EXPECT_TRUE(f.active("CutScenes/CutScene2/DemoCar/Lamp1"));
  cutscene().Signal();
  EXPECT_TRUE(f.visible("Scene/TrafficLights"));
  cutscene().WalkCitizen();  // level 2 plays, the level-4 walkers walk
  EXPECT_EQ(f.obj("CutScenes/CutScene4/Walker1")->get_component<lp::Animator>()->last_state(),
            "Walk");
  EXPECT_EQ(f.obj("CutScenes/CutScene4/Walker2")->get_component<lp::Animator>()->last_state(),
            "Walk");
}

TEST(MovePathScript, ReachesEachWaypointWithinItsDistanceAndSwitchesItselfOff) {
  TrafficFixture f(1);
  f.enter_level();
  lp::Object& car = *cutscene().Player;
  // The car and its follower are switched on by hand because no cutscene event is fired in this
  // test.
  car.set_active(true);
  auto& follower = *car.get_component<MovePathScript>();
  follower.set_enabled(true);
  f.frames(1);
  // 5 m/s: 1/12 m a frame; the first waypoint is 10 m ahead.
  EXPECT_NEAR(car.position().z, 5.0f / 60.0f, 1e-4f);
  EXPECT_EQ(follower.currentWayPointID, 0);
  // Reached once the position before the move lies within 1 m: 9 m covered.
  while (car.position().z < 9.0f - 1e-3f) f.frames(1);
  // 108 moves of 1/12 m make 9 m, but the last of them tested the position before it, about 8.92
  // m. The waypoint therefore changes one frame later.
  EXPECT_EQ(follower.currentWayPointID, 0);
  f.frames(1);
  EXPECT_EQ(follower.currentWayPointID, 1);
  f.seconds(8.0);
  // After the last waypoint the index goes back to 0, so the index alone doesn't tell a finished
  // run from a fresh one; the disabled follower does.
  EXPECT_EQ(follower.currentWayPointID, 0);
  EXPECT_FALSE(follower.enabled());
  EXPECT_TRUE(car.get_component<lp::Rigidbody>()->kinematic);
  const glm::vec3 stopped = car.position();
  f.frames(30);
  EXPECT_EQ(car.position(), stopped);
}

TEST(TypeWriterEffect, TypesTwentyCharactersInOnePointNineSecondsOfRealTimeAtTimeScaleZero) {
  for (float scale : {1.0f, 0.0f}) {
    TrafficFixture f(1);
    f.boot();
    f.world->set_time_scale(scale);
    // The scene is loaded after the time scale is set, so the whole text is typed under that
    // scale.
    f.world->load_scene(3);
    f.frames(1);
    // A reference, so the later checks read the text as it grows.
    const auto& text = f.obj("Canvas/Typewriter")->get_component<lp::Text>()->text;
    EXPECT_EQ(text, "T");
    // The first character is there after one frame, leaving 19 steps of six frames, 114 in all.
    // This stops one short.
    f.frames(113);  // 1.8833 s
    EXPECT_EQ(text, "Twenty characters!!");
    f.frames(1);  // 1.9 s
    EXPECT_EQ(text, "Twenty characters!!!");
    EXPECT_EQ(TypeWriterEffect::instance->currentText, "Twenty characters!!!");
  }
}

TEST(TypeWriterEffect, CharactersBeyondTheBasicPlaneTakeTwoStepsAndShowWhole) {
  TrafficFixture f(1);
  f.enter_level();
  auto& tw = *TypeWriterEffect::instance;
  const auto& text = f.obj("Canvas/Typewriter")->get_component<lp::Text>()->text;
  // Lets the scene's own text, which needs 1.9 s, finish before a new one starts.
  f.seconds(3.0);
  // The literal is split because a hex escape takes in every hex digit after it: an unbroken "b"
  // would become part of the last escape.
  tw.ShowText(
      "a\xF0\x9F\x9A\x97"
      "b");  // a, a car, b: four code units
  EXPECT_EQ(text, "a");
  f.frames(6);
  EXPECT_EQ(text, "a");  // half of the car is not shown
  f.frames(6);
  // The second code unit completes the pair, so the character appears whole on the step after the
  // one that changed nothing.
  EXPECT_EQ(text, "a\xF0\x9F\x9A\x97");
  f.frames(6);
  EXPECT_EQ(text,
            "a\xF0\x9F\x9A\x97"
            "b");
}

}  // namespace
}  // namespace lplate::test
