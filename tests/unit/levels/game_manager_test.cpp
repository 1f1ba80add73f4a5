// The parking level's set-up, its controller's operations with the ad calls
// each makes, the completion reward and unlock, and the scene changes.
#include <gtest/gtest.h>

#include "levels/player_car.h"
#include "parking_fixture.h"

namespace lplate::test {
namespace {

using Calls = std::vector<std::string>;
// The recorded ad calls as text. Lists of these are compared whole, so a test fixes the order and
// the number of calls as well as their kind.
const std::string kShow0 = "Show_BannerAd 0";
const std::string kShow1 = "Show_BannerAd 1";
const std::string kShow2 = "Show_BannerAd 2";
const std::string kHide1 = "Hide_BannerAd 1";
const std::string kHide2 = "Hide_BannerAd 2";
const std::string kInter = "ShowInterstitialAd 0";

// A parking level with its start-up noise removed: enter() marks an interstitial as ready and then
// drops the calls made so far, so the next take_calls() returns just what the tested operation
// caused. A test of the start-up calls themselves uses enter_level() instead.
struct Level : ParkingFixture {
  explicit Level(int level = 1, int car = 0) : ParkingFixture(level, car) {}
  void enter() {
    enter_level();
    manager().set_ready(AdFormat::kInterstitial, true);
    take_calls();
  }
};

// Which level root and floor each level shows, and where the car stands.
TEST(ParkingSetup, EachLevelShowsItsRootFloorAndStart) {
  // Indexed by level - 1. The floors repeat in fours up to level 9, but level 10 takes Floor3
  // where the pattern would give Floor2.
  const char* floors[] = {"Floor1", "Floor2", "Floor3", "Floor4", "Floor1",
                          "Floor2", "Floor3", "Floor4", "Floor1", "Floor3"};
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Level f(level);
    f.enter();
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(f.active("Level/Levels/Level" + std::to_string(i)), i == level);
    }
    for (int i = 1; i <= 4; ++i) {
      const std::string floor = "Floor" + std::to_string(i);
      EXPECT_EQ(f.active("Level/" + floor), floor == floors[level - 1]);
    }
    EXPECT_EQ(f.text("Level/Canvas/LevelNumber"), std::to_string(level));
    EXPECT_TRUE(f.active("Level/Env"));
    EXPECT_TRUE(f.active("Level/Cars"));
    EXPECT_EQ(f.world->time().target_frame_rate, 0);
    const glm::vec3 at = f.car().position();
    // Level 1 leaves car 0 at its built position, z = -20. Later levels move it to their marker,
    // so level 3 expects x = 30, z = 5 and a yaw of 90 degrees.
    if (level == 1) {
      EXPECT_FLOAT_EQ(at.x, 0.0f);  // where the scene put it; marker 0 is not read
      EXPECT_FLOAT_EQ(at.z, -20.0f);
    } else {
      EXPECT_FLOAT_EQ(at.x, 10.0f * static_cast<float>(level));
      EXPECT_FLOAT_EQ(at.z, 5.0f);
      EXPECT_NEAR(lp::to_euler_degrees(f.car().rotation()).y, 90.0f, 1e-3f);
    }
  }
}

TEST(ParkingSetup, TheGarageCarIsTheOneSwitchedOnAndTheSessionsCar) {
  // The constructor stores the garage choice before the scene is built, and it is the index into
  // the loader's cars. Level 2 is used because its marker moves the car, so x = 20 also shows that
  // the chosen car was the one placed.
  for (int car = 0; car < 4; ++car) {
    Level f(2, car);
    f.enter();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(f.active("Level/Cars/Car" + std::to_string(i)), i == car) << car;
    }
    EXPECT_EQ(LoadCAr::Instance->ActiveCar, f.obj("Level/Cars/Car" + std::to_string(car)));
    EXPECT_EQ(player_car(), f.obj("Level/Cars/Car" + std::to_string(car)));
    EXPECT_FLOAT_EQ(f.car().position().x, 20.0f);
  }
}

TEST(ParkingSetup, StartHidesTheFirstPanelBanner) {
  Level f;
  // Entered without Level::enter(), which would have discarded the very call checked here.
  f.enter_level();
  EXPECT_EQ(f.manager().calls, Calls{kHide1});
}

// One row of the unlock rule: completing a level unlocks the next one, capped at 10, and never
// lowers what is stored. Stored 7 on level 3 stays 7, stored 4 on level 5 becomes 6, and level 10
// stays at 10.
struct UnlockCase {
  int stored;  // -1: never written
  int level;
  int after;
};

TEST(ParkingComplete, PaysOnceAndUnlocksByTheRule) {
  const UnlockCase cases[] = {{-1, 1, 2}, {7, 3, 7}, {9, 9, 10}, {10, 10, 10}, {4, 5, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", level " + std::to_string(c.level));
    Level f(c.level);
    // A negative value leaves the key out altogether, which is the state of a new player.
    if (c.stored >= 0) f.store->set_int("levels", c.stored);
    f.store->set_int("Coin", 250);
    f.enter();
    f.gm().Complete();
    // The second call must add nothing: the reward is 1000, so 250 becomes 1250 and not 2250, and
    // the ad calls appear once.
    f.gm().Complete();
    EXPECT_EQ(f.store->get_int("levels"), c.after);
    EXPECT_EQ(f.coins(), 1250);
    EXPECT_TRUE(f.active("Level/Canvas/CompletePanel"));
    EXPECT_EQ(f.take_calls(), (Calls{kShow1, kShow2, kInter}));
  }
}

TEST(ParkingComplete, ACompletedLevelNoLongerFails) {
  Level f;
  f.enter();
  f.gm().Complete();
  // Drops the calls Complete() made, so the empty list below speaks for Fail() alone.
  f.take_calls();
  f.gm().Fail();
  EXPECT_FALSE(f.active("Level/Canvas/FailPanel"));
  EXPECT_TRUE(f.take_calls().empty());
  EXPECT_FALSE(f.gm().failed());
}

TEST(ParkingFail, ShowsThePanelOnceAndAFailedLevelStaysFailed) {
  Level f(4);
  f.enter();
  f.gm().Fail();
  f.gm().Fail();
  EXPECT_TRUE(f.active("Level/Canvas/FailPanel"));
  EXPECT_TRUE(f.body().kinematic);
  EXPECT_EQ(f.take_calls(), (Calls{kShow1, kShow2, kInter}));
  // Completing after a failure must leave no trace: no coins, no ad calls, and not even the
  // "levels" key written.
  f.gm().Complete();
  EXPECT_EQ(f.coins(), 0);
  EXPECT_FALSE(f.store->has_key("levels"));
  EXPECT_FALSE(f.active("Level/Canvas/CompletePanel"));
  EXPECT_TRUE(f.take_calls().empty());
}

TEST(ParkingPause, FreezesTheCarTakesTheControlsAndHoldsTheCountdown) {
  Level f;
  f.enter();
  const float before = TimeCounter::Instance->timer;
  f.gm().PauseButton();
  EXPECT_TRUE(f.active("Level/Canvas/PausePanel"));
  EXPECT_TRUE(f.body().kinematic);
  EXPECT_FALSE(f.gm().RccControls->active_self());
  EXPECT_EQ(f.take_calls(), (Calls{kShow1, kShow2, kInter}));
  // Pausing does not stop the world's time, as the time scale of 1 shows. The car is held by its
  // kinematic flag and the countdown by itself, so a second of frames passes while the timer keeps
  // exactly its old value.
  f.seconds(1.0);
  EXPECT_EQ(TimeCounter::Instance->timer, before);
  EXPECT_FLOAT_EQ(f.world->time().time_scale, 1.0f);
  f.gm().Resume();
  EXPECT_FALSE(f.active("Level/Canvas/PausePanel"));
  EXPECT_FALSE(f.body().kinematic);
  EXPECT_TRUE(f.gm().RccControls->active_self());
  EXPECT_EQ(f.take_calls(), (Calls{kHide1, kHide2, kShow0}));
  f.seconds(1.0);
  // Only the second after Resume() counts; the paused second is not made up for.
  EXPECT_NEAR(TimeCounter::Instance->timer, before - 1.0f, 1e-4f);
}

TEST(ParkingPause, WithoutAPlayerCarPauseDoesTheRest) {
  Level f;
  f.enter();
  // Clears only the class-wide reference; the car object stays in the scene. PauseButton() must
  // still show the panel and make its ad calls when it finds no player controller.
  PlayerController::Intance.reset();
  f.gm().PauseButton();
  EXPECT_TRUE(f.active("Level/Canvas/PausePanel"));
  EXPECT_EQ(f.take_calls(), (Calls{kShow1, kShow2, kInter}));
}

// One scene-changing operation, held as a member pointer so that a single loop can run them all,
// with the level it starts on and what must follow.
struct SceneCase {
  const char* name;
  void (GameManager::*op)();
  int level;
  Calls calls;
  int scene;  // loaded after the frame
  int level_after;
};

TEST(ParkingSceneChanges, RestartNextAndHomeLoadTheirScenes) {
  // Next raises the carried level and reloads scene 2, so 9 leads to 10. On 10 there is no further
  // level: the carry-over stays at 10 and the menu, scene 1, is loaded. Restart and Home leave the
  // level number alone.
  const SceneCase cases[] = {
      {"Restart", &GameManager::Restart, 3, {kHide1, kHide2, kShow0}, 2, 3},
      {"Home", &GameManager::Home, 3, {kHide2, kShow0}, 1, 3},
      {"Next", &GameManager::Next, 3, {kHide1, kHide2, kShow0}, 2, 4},
      {"Next on 9", &GameManager::Next, 9, {kHide1, kHide2, kShow0}, 2, 10},
      {"Next on 10", &GameManager::Next, 10, {kHide2}, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Level f(c.level);
    f.enter();
    (f.gm().*c.op)();
    EXPECT_EQ(f.take_calls(), c.calls);
    // The operation only requests the scene; the old one is still in place here, and the load
    // happens during the frames run below.
    EXPECT_EQ(f.world->pending_scene(), c.scene);
    EXPECT_EQ(MainMenuController::carry_over().leveslNo, c.level_after);
    // One frame for the load and one for the new scene's start steps, the same count enter_level()
    // uses by default.
    f.frames(2);
    EXPECT_EQ(f.world->scene_index(), c.scene);
    // Scene 1 is built empty, so there is a controller and a level root to check only when the
    // level itself was reloaded.
    if (c.scene == 2) {
      // A fresh controller with its flags cleared, on the new level.
      EXPECT_FALSE(GameManager::Intance->completed());
      EXPECT_TRUE(f.active("Level/Levels/Level" + std::to_string(c.level_after)));
    }
  }
}

TEST(ParkingButtons, HeadlightSpritesCycle) {
  Level f;
  f.enter();
  // The first press shows the first sprite, and the fourth wraps round to it again.
  const char* shown[] = {"light_off", "light_low", "light_high", "light_off", "light_low"};
  for (const char* sprite : shown) {
    f.gm().HeadlightPng();
    EXPECT_EQ(f.obj("Level/Canvas/Headlight")->get_component<lp::Image>()->sprite.name, sprite);
  }
}

TEST(ParkingButtons, ControlSwitchTogglesBetweenButtonsAndWheel) {
  Level f;
  f.enter();
  auto& driving = f.world->service<lp::Driving>();
  // The toggle's own number and the driving scheme differ: controlNumb 1 goes with scheme 2, and 0
  // with scheme 0.
  f.gm().ChangeControl();
  EXPECT_EQ(f.gm().controlNumb, 1);
  EXPECT_EQ(driving.control_scheme(), 2);
  f.gm().ChangeControl();
  EXPECT_EQ(f.gm().controlNumb, 0);
  EXPECT_EQ(driving.control_scheme(), 0);
}

TEST(ParkingButtons, SeatBeltHornAndEngine) {
  Level f;
  f.enter();
  // Removes the lines logged while entering, because the whole log is compared further down.
  f.log.clear();
  f.gm().SeatBalt();  // fastened at first: opens
  EXPECT_EQ(f.gm().Seat, 0);
  EXPECT_TRUE(f.active("Level/Canvas/SeatArrow"));
  f.gm().SeatBalt();
  EXPECT_EQ(f.gm().Seat, 1);
  EXPECT_FALSE(f.active("Level/Canvas/SeatArrow"));
  f.gm().Horn();
  std::vector<std::string> lines;
  for (const auto& l : f.log.lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Seat Bilt off", "Seat Bilt on", "Horn"}));

  f.gm().engineOnCall();
  EXPECT_TRUE(f.active("Level/EngineStart"));
  EXPECT_FALSE(f.active("Level/Canvas/EngineButton"));
  // The controls appear one full second after the engine starts: still hidden after 59 frames,
  // shown on the 60th.
  f.seconds(59.0 / 60.0);
  EXPECT_FALSE(f.active("Level/Canvas/AllUI"));
  f.frames(1);
  EXPECT_TRUE(f.active("Level/Canvas/AllUI"));
  EXPECT_TRUE(f.gm().GameMusic->playing());
}

TEST(ParkingVolumes, HitSoundFollowsMusicAndClickFollowsEffects) {
  Level f;
  f.enter();
  lp::ObjectRef sliders = f.world->create_object("Sliders");
  auto& music = sliders->add_component<lp::Slider>();
  lp::ObjectRef fx_object = f.world->create_object("Fx");
  auto& fx = fx_object->add_component<lp::Slider>();
  music.value = 0.3f;
  fx.value = 0.8f;
  // The sliders are handed over after the level has started, and one frame is enough for the
  // volumes to follow, so they are read while the level runs and not just at its start.
  MainMenuController::Intance->Music = sliders->get_shared<lp::Slider>();
  MainMenuController::Intance->SFX = fx_object->get_shared<lp::Slider>();
  f.frames(1);
  EXPECT_FLOAT_EQ(f.gm().hitt->volume, 0.3f);
  EXPECT_FLOAT_EQ(f.gm().GameMusic->volume, 0.3f);
  EXPECT_FLOAT_EQ(f.gm().click->volume, 0.8f);
  // Moving the effects slider alone must change the click and leave the music group at 0.3.
  fx.value = 0.1f;
  f.frames(1);
  EXPECT_FLOAT_EQ(f.gm().click->volume, 0.1f);
  EXPECT_FLOAT_EQ(f.gm().hitt->volume, 0.3f);
  EXPECT_FLOAT_EQ(f.gm().finishMusic->volume, 0.3f);
}

TEST(ParkingRespawn, TheButtonPutsTheCarAtTheLastPoint) {
  Level f;
  f.enter();
  // Before any point: the marker's pose in the scene.
  f.gm().RespawnBtn();
  EXPECT_FLOAT_EQ(f.car().position().x, -50.0f);
  EXPECT_FALSE(f.active("Level/Canvas/RespawnButton"));
  auto& respawn = *RSpawnCar::Intance;
  respawn.on_trigger_enter(f.obj("Level/Course/Respawn1"));
  EXPECT_TRUE(f.active("Level/Canvas/RespawnButton"));
  // Enb is false right after a point is touched, so the test runs a frame before each further
  // touch.
  EXPECT_FALSE(respawn.Enb);
  f.frames(1);
  respawn.on_trigger_enter(f.obj("Level/Course/Respawn2"));
  f.frames(1);
  respawn.on_trigger_enter(f.obj("Level/Course/Respawn1"));  // back to the earlier one
  f.frames(1);
  // Pressed twice to show that a respawn does not use the point up. The pose is that of Respawn1,
  // x = 90 with a yaw of 45 degrees; Respawn2 would give 95 and no turn.
  for (int press = 0; press < 2; ++press) {
    f.gm().RespawnBtn();
    EXPECT_FLOAT_EQ(f.car().position().x, 90.0f);
    EXPECT_NEAR(lp::to_euler_degrees(f.car().rotation()).y, 45.0f, 1e-3f);
  }
  // Other tags record nothing.
  respawn.on_trigger_enter(f.obj("Level/Course/Arrow"));
  f.frames(1);
  // The arrow stands at x = 70, so a wrongly recorded touch would show in the position.
  f.gm().RespawnBtn();
  EXPECT_FLOAT_EQ(f.car().position().x, 90.0f);
}

}  // namespace
}  // namespace lplate::test
