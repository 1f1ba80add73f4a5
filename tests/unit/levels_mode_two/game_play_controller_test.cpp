// The traffic-school level controller: its buttons, their ad calls and scene
// changes, the unlock at the finish, and the finished level that no longer fails.
#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/levels_mode_two/traffic_fixture.h"

namespace lplate::test {
namespace {

// Presses the level controller's buttons by calling their methods, then compares the ad calls as
// exact, ordered lists along with the panels, sounds and stored progress. The strings here are the
// lines the fixture records for those calls, and taking the list empties it, so each comparison
// covers only what happened since the last one. Finish and Fail compete for the level: whichever
// comes first decides it, and the other is then ignored. Steps that follow after a wait are
// checked on the frame before they are due and on the frame itself.
const std::string kShow0 = "Show_BannerAd 0";
const std::string kShow1 = "Show_BannerAd 1";
const std::string kShow2 = "Show_BannerAd 2";
const std::string kHide1 = "Hide_BannerAd 1";
const std::string kHide2 = "Hide_BannerAd 2";
const std::string kInter = "ShowInterstitialAd 0";

TEST(GamePlayController, StartShowsTheEnvironmentAndTheTopBanner) {
  TrafficFixture f;
  f.boot();
  // An interstitial is ready, yet the start is expected to make the two banner calls and nothing
  // more.
  f.manager().set_ready(AdFormat::kInterstitial, true);
  // Drops what was recorded up to here, so the list checked below holds the scene's start alone.
  f.take_calls();
  f.world->load_scene(3);
  f.frames(1);
  EXPECT_TRUE(f.visible("Scene/Env"));
  EXPECT_EQ(f.take_calls(), (std::vector<std::string>{kShow0, "Hide_BannerAd 1"}));
}

// One button press with all its expected effects. The order of the calls counts, because the
// vectors are compared element by element.
struct ButtonCase {
  const char* name;
  int level;
  std::function<void(GamePlayController&)> press;
  std::vector<std::string> calls;
  int scene;  // loaded after the frame, -1 for none
  int level_after;
};

class Buttons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(Buttons, CallTheAdsAndChangeScenes) {
  const ButtonCase& c = GetParam();
  TrafficFixture f(c.level);
  f.enter_level();
  c.press(f.game());
  // Nothing is taken between entering and the press, so entering the level must leave the list
  // empty.
  EXPECT_EQ(f.take_calls(), c.calls);
  // No frame is run after the press, so the scene change is still pending here and the old scene
  // is still up.
  EXPECT_EQ(f.world->pending_scene(), c.scene);
  EXPECT_EQ(MainMenuController::Intance->leveslNo, c.level_after);
}

// Next from level 4 reloads scene 3 with level 5 chosen. Level 5 is the last, so Next from there
// does what Home does: the same calls, scene 1 and an unchanged level number. Restart loads scene
// 3 too but keeps its level.
INSTANTIATE_TEST_SUITE_P(
    All, Buttons,
    ::testing::Values(
        ButtonCase{
            "Pause", 2, [](GamePlayController& g) { g.Pause(); }, {kShow1, kShow2, kInter}, -1, 2},
        ButtonCase{"Resume", 2, [](GamePlayController& g) { g.Resume(); }, {kHide1, kHide2}, -1, 2},
        ButtonCase{
            "Restart", 2, [](GamePlayController& g) { g.Restart(); }, {kHide1, kHide2}, 3, 2},
        ButtonCase{
            "Home", 2, [](GamePlayController& g) { g.Home(); }, {kShow1, kShow0, kHide2}, 1, 2},
        ButtonCase{
            "NextFromFour", 4, [](GamePlayController& g) { g.Next(); }, {kHide2, kHide1}, 3, 5},
        ButtonCase{"NextFromFive",
                   5,
                   [](GamePlayController& g) { g.Next(); },
                   {kShow1, kShow0, kHide2},
                   1,
                   5},
        ButtonCase{
            "ChangeControl", 1, [](GamePlayController& g) { g.ChangeControl(); }, {}, -1, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GamePlayController, TheControlsComeWithTheEngineAndThePauseTakesThemAndTheCar) {
  TrafficFixture f;
  f.enter_level();
  EXPECT_FALSE(f.visible("Canvas/Controls"));
  f.game().LetsStarted();
  EXPECT_TRUE(f.visible("Canvas/Controls"));
  // The engine start brings the music only after three seconds, so it is switched on by hand to
  // give the pause something to silence and Resume something to bring back.
  f.game().GPMusic->set_active(true);
  f.game().Pause();
  EXPECT_TRUE(f.visible("Canvas/PausePanel"));
  EXPECT_FALSE(f.visible("Scene/GPMusic"));
  EXPECT_FALSE(f.visible("Canvas/Controls"));
  EXPECT_TRUE(f.frozen());
  f.game().Resume();
  EXPECT_FALSE(f.visible("Canvas/PausePanel"));
  EXPECT_TRUE(f.visible("Scene/GPMusic"));
  EXPECT_TRUE(f.visible("Canvas/Controls"));
  EXPECT_FALSE(f.frozen());
}

// What the finish contact or a fail set, Resume leaves: the car held, no music, the banners.
TEST(GamePlayController, ResumeAfterAFailGivesBackNothingTheFailTook) {
  TrafficFixture f;
  f.enter_level();
  f.game().LetsStarted();
  f.game().Fail();
  f.game().Pause();
  // Throws away the calls of Fail and Pause. The empty list at the end then means that Resume
  // itself hid no banner, unlike a Resume in a running level.
  f.take_calls();
  f.game().Resume();
  EXPECT_TRUE(f.frozen());
  EXPECT_FALSE(f.visible("Scene/GPMusic"));
  EXPECT_FALSE(f.visible("Canvas/Controls"));
  EXPECT_TRUE(f.take_calls().empty());
}

// The number and the scheme move together: 0 is the touch buttons, 1 the steering wheel, and a
// second press returns to 0.
TEST(GamePlayController, ChangeControlTogglesBetweenTheTwoSchemes) {
  TrafficFixture f;
  f.enter_level();
  f.game().ChangeControl();
  EXPECT_EQ(f.game().controlNumb, 1);
  EXPECT_EQ(f.driving().control_scheme(), lp::Driving::kSteeringWheel);
  f.game().ChangeControl();
  EXPECT_EQ(f.game().controlNumb, 0);
  EXPECT_EQ(f.driving().control_scheme(), lp::Driving::kTouchButtons);
}

struct UnlockCase {
  int level;
  int stored;  // -1: never written
  int after;
};

class Unlock : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(Unlock, FinishRaisesLevels2ByTheRule) {
  TrafficFixture f(GetParam().level);
  f.enter_level();
  // A negative value leaves the key unwritten, which is a different case from a stored 0.
  if (GetParam().stored >= 0) f.store->set_int("levels2", GetParam().stored);
  f.game().Finish();
  EXPECT_EQ(f.store->get_int("levels2"), GetParam().after);
  EXPECT_TRUE(f.visible("Canvas/CompletePanel"));
}

// The stored value rises to the finished level plus one, stops at 5 and never goes down. Finishing
// 2 with nothing stored gives 3, finishing 5 with 4 stored gives 5, and finishing 2 with 4 stored
// leaves 4.
INSTANTIATE_TEST_SUITE_P(Levels, Unlock,
                         ::testing::Values(UnlockCase{2, -1, 3}, UnlockCase{1, 0, 2},
                                           UnlockCase{3, 5, 5}, UnlockCase{5, 5, 5},
                                           UnlockCase{5, 4, 5}, UnlockCase{2, 4, 4}));

TEST(GamePlayController, FinishIsProcessedOnceAndNoFailFollowsIt) {
  TrafficFixture f(2);
  f.enter_level();
  f.game().Finish();
  EXPECT_EQ(f.take_calls(), (std::vector<std::string>{kShow1, kShow2, kInter}));
  // A repeated Finish must make no calls; the list was emptied just above, so one extra ad would
  // show.
  f.game().Finish();
  f.game().Fail();  // the countdown running out later
  EXPECT_TRUE(f.take_calls().empty());
  EXPECT_FALSE(f.visible("Canvas/FailPanel"));
  EXPECT_TRUE(f.visible("Canvas/CompletePanel"));
}

TEST(GamePlayController, FailRepeatsAndAFailedLevelStaysFailed) {
  TrafficFixture f;
  f.enter_level();
  f.game().GPMusic->set_active(true);
  f.game().Fail();
  // Unlike Finish, Fail isn't limited to one run: the second call repeats all three ad calls.
  f.game().Fail();
  EXPECT_EQ(f.take_calls(),
            (std::vector<std::string>{kShow1, kShow2, kInter, kShow1, kShow2, kInter}));
  EXPECT_TRUE(f.visible("Canvas/FailPanel"));
  EXPECT_EQ(f.fail_reason(), "Time up");  // as the countdown fails it
  EXPECT_FALSE(f.visible("Scene/GPMusic"));
  f.game().Finish();
  EXPECT_FALSE(f.visible("Canvas/CompletePanel"));
  // Asks for the key itself, since reading a number could not tell an unwritten value from a
  // stored default.
  EXPECT_FALSE(f.store->has_key("levels2"));
  EXPECT_TRUE(f.take_calls().empty());
}

TEST(GamePlayController, SeatBeltOverlayShowsTwoSecondsAndTheButtonTurnsGreen) {
  TrafficFixture f;
  f.enter_level();
  auto* tween = f.obj("Canvas/SeatBeltBtn")->get_component<lp::Tween>();
  // The belt button's tween runs from the start of the level until the belt is closed, which
  // pauses it.
  EXPECT_EQ(tween->state(), lp::TweenState::kPlaying);
  f.game().CloseBelt();
  EXPECT_EQ(tween->state(), lp::TweenState::kPaused);
  EXPECT_TRUE(f.visible("Canvas/SeatBelt"));
  EXPECT_EQ(f.game().Seatbeltbtn->sprite.name, "seatbelt_green");
  f.seconds(1.0);
  f.game().CloseBelt();  // a second sequence; the first one hides the overlay
  // 60 + 60 frames make the first sequence's two seconds. The second one is only halfway through,
  // so pressing again does not keep the overlay up longer.
  f.frames(60);
  EXPECT_FALSE(f.visible("Canvas/SeatBelt"));
}

TEST(GamePlayController, EngineStartPlaysItsSoundThenTheMusicThreeSecondsLater) {
  TrafficFixture f;
  f.enter_level();
  f.game().LetsStarted();
  EXPECT_TRUE(f.visible("Scene/EngineSound"));
  // 179 frames, one short of three seconds; the next one swaps the engine sound for the music.
  f.frames(179);
  EXPECT_FALSE(f.visible("Scene/GPMusic"));
  f.frames(1);
  EXPECT_TRUE(f.visible("Scene/GPMusic"));
  EXPECT_FALSE(f.visible("Scene/EngineSound"));
}

TEST(LevelLoad, ShowsOnlyTheChosenRootAndPutsTheCarOnItsMarker) {
  for (int level = 1; level <= TrafficFixture::kLevels; ++level) {
    TrafficFixture f(level);
    f.enter_level(0);
    // The number is read before the next frame is run, the roots and the car's place after it.
    EXPECT_EQ(f.obj("Canvas/LevelNum")->get_component<lp::Text>()->text, std::to_string(level));
    f.frames(1);
    for (int i = 1; i <= TrafficFixture::kLevels; ++i) {
      EXPECT_EQ(f.active("Scene/Levels/Level" + std::to_string(i)), i == level) << level;
    }
    // Levels count from 1 and the markers from 0, so level 1 uses CarPosition[0].
    const lp::Object& marker = *LevelLoad::Instance->CarPosition[level - 1];
    EXPECT_EQ(f.car().position(), marker.position()) << level;
    EXPECT_EQ(f.world->time().target_frame_rate, 0);
  }
}

}  // namespace
}  // namespace lplate::test
