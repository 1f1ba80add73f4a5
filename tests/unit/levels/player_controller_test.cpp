// The parking car's trigger rules: the finish and its timings, hits, guide
// arrows and the barrier; and the checkpoint payout of the traffic car.
#include <gtest/gtest.h>

#include "parking_fixture.h"

namespace lplate::test {
namespace {

// Sends single contacts to a parking level by object path, then steps a 60-frames-a-second clock
// and checks what each contact changed at once and what it changed later. Constructing a Course
// enters the level, so the objects a test names are there before its first touch. Delays are
// checked twice, one frame early and on the frame they end. HitCounter::ScoreValue belongs to the
// class and not to a fixture, so the hit tests rely on it being 0 once a level is entered. The
// checkpoint test adds its own coin component to the car and calls its handler directly.
struct Course : ParkingFixture {
  Course() { enter_level(); }
  // The path must name an object that carries a BoxCollider, because both results are dereferenced
  // unchecked.
  lp::BoxCollider& trigger_of(const std::string& path) {
    return *obj(path)->get_component<lp::BoxCollider>();
  }
  // True only if all ten decorations are in the asked state. With some on and some off, both
  // decorations(true) and decorations(false) return false, so neither is the negation of the
  // other.
  bool decorations(bool on) {
    for (int i = 0; i < 10; ++i) {
      if (active("Level/Decorations/Deco" + std::to_string(i)) != on) return false;
    }
    return true;
  }
};

TEST(ParkingFinish, CompletesFivePointFourSecondsAfterTheContact) {
  Course f;
  // The music has to be running first, or the check that the finish stops it would prove nothing.
  f.gm().GameMusic->Play();
  f.touch("Level/Course/Finish");
  EXPECT_TRUE(f.decorations(true));
  EXPECT_TRUE(f.active("Level/Sound/FinishMusic"));
  EXPECT_FALSE(f.gm().GameMusic->playing());
  EXPECT_FALSE(f.active("Level/Canvas/RccControls"));
  EXPECT_FALSE(f.active("Level/RccCamera"));
  EXPECT_TRUE(f.active("Level/Particles"));
  EXPECT_TRUE(f.active("Level/FinishOrbatCam"));
  EXPECT_TRUE(f.body().kinematic);

  f.seconds(0.3);  // 18 frames: the gate opens and the car is let go
  EXPECT_FALSE(f.active("Level/Course/Finish/Gate/Left"));
  EXPECT_FALSE(f.active("Level/Course/Finish/Gate/Right"));
  EXPECT_FALSE(f.body().kinematic);
  // Six more frames, 24 since the contact, and the car is held again: the release only lasts for a
  // moment.
  f.seconds(0.1);
  EXPECT_TRUE(f.body().kinematic);
  // This is 299 frames, which makes 323 in all. The next single frame is number 324, and 324 / 60
  // = 5.4 s.
  f.seconds(5.0 - 1.0 / 60.0);
  EXPECT_FALSE(f.gm().completed());
  f.frames(1);  // 5.4 s after the contact
  EXPECT_TRUE(f.gm().completed());
  EXPECT_TRUE(f.active("Level/Canvas/CompletePanel"));
  EXPECT_EQ(f.coins(), 1000);
  EXPECT_FALSE(f.active("Level/Particles"));
  EXPECT_TRUE(f.decorations(false));
}

TEST(ParkingHits, TheThirdHitFailsTwoSecondsLaterAndAnObstacleCountsOnce) {
  Course f;
  auto& emoji = *f.obj("Level/Canvas/Emoji")->get_component<lp::ParticleBurst>();
  f.frames(1);
  EXPECT_EQ(f.text("Level/Canvas/Hits"), " 0/3");
  f.touch("Level/Course/Cone0");
  EXPECT_EQ(HitCounter::ScoreValue, 1);
  // Dropping the tag is what disarms the obstacle, so the second touch of Cone0 leaves the count
  // at 1.
  EXPECT_EQ(f.obj("Level/Course/Cone0")->tag(), "Untagged");
  f.touch("Level/Course/Cone0");  // the same obstacle again
  EXPECT_EQ(HitCounter::ScoreValue, 1);
  f.frames(1);
  EXPECT_EQ(f.text("Level/Canvas/Hits"), " 1/3");
  f.touch("Level/Course/Cone1");
  EXPECT_EQ(HitCounter::ScoreValue, 2);
  EXPECT_FALSE(f.body().kinematic);
  EXPECT_TRUE(f.active("Level/Canvas/RccControls"));
  // One burst and one sound for each counted hit: three touches so far, but the repeated one on
  // Cone0 gave neither.
  EXPECT_EQ(emoji.times_played(), 2);
  EXPECT_EQ(f.gm().hitt->play_count(), 2u);

  // The third hit holds the car and takes the controls at once; only the panel waits, for 120
  // frames.
  f.touch("Level/Course/Cone2");
  EXPECT_TRUE(f.body().kinematic);
  EXPECT_FALSE(f.active("Level/Canvas/RccControls"));
  f.seconds(2.0 - 1.0 / 60.0);
  EXPECT_FALSE(f.active("Level/Canvas/FailPanel"));
  f.frames(1);
  EXPECT_TRUE(f.active("Level/Canvas/FailPanel"));
  EXPECT_TRUE(f.gm().failed());
}

TEST(ParkingHits, AHitAfterTheFinishDoesNotFailTheParkedCar) {
  Course f;
  // With two hits already counted, the next one would be the third, the one that fails a level
  // still being driven.
  HitCounter::ScoreValue = 2;
  f.touch("Level/Course/Finish");
  f.seconds(5.4);
  f.touch("Level/Course/Cone0");
  // As long as the delay between a third hit and its fail panel, so a pending failure would show
  // by now.
  f.seconds(2.0);
  EXPECT_TRUE(f.gm().completed());
  EXPECT_FALSE(f.active("Level/Canvas/FailPanel"));
}

// The arm finishes lifting behind the pause panel: the car and the controls wait for Resume.
TEST(ParkingBarrier, ThePauseHoldsTheCarPastTheLift) {
  Course f;
  f.touch("Level/Course/Barrier");
  f.gm().PauseButton();
  // The barrier's own two-second hold runs out in this time; without the pause the car would be
  // free again here.
  f.seconds(2.0);
  EXPECT_TRUE(f.body().kinematic);
  EXPECT_FALSE(f.active("Level/Canvas/RccControls"));
  // No frame is run before the checks below, so Resume itself has to free the car and bring back
  // the controls.
  f.gm().Resume();
  EXPECT_FALSE(f.body().kinematic);
  EXPECT_TRUE(f.active("Level/Canvas/RccControls"));
}

TEST(ParkingArrows, APassedArrowNeverReportsAgainAndStaysVisible) {
  Course f;
  f.touch("Level/Course/Arrow");
  // Only the collider is switched off, not the object: the arrow can't report again but is still
  // drawn.
  EXPECT_FALSE(f.trigger_of("Level/Course/Arrow").enabled());
  EXPECT_TRUE(f.active("Level/Course/Arrow"));
  EXPECT_FALSE(f.body().kinematic);
}

TEST(ParkingBarrier, HoldsTheCarTwoSecondsWhileTheArmLifts) {
  Course f;
  f.touch("Level/Course/Barrier");
  EXPECT_TRUE(f.body().kinematic);
  EXPECT_FALSE(f.active("Level/Canvas/RccControls"));
  // The barrier disarms at the contact, not when the hold ends.
  EXPECT_FALSE(f.trigger_of("Level/Course/Barrier").enabled());
  EXPECT_EQ(f.obj("Level/Course/ArmLo")->get_component<lp::Animator>()->last_state(), "ArmUp");
  f.seconds(2.0 - 1.0 / 60.0);
  EXPECT_TRUE(f.body().kinematic);
  f.frames(1);
  EXPECT_FALSE(f.body().kinematic);
  EXPECT_TRUE(f.active("Level/Canvas/RccControls"));
}

TEST(ParkingBarrier, AMissingArmEndsOnlyThatContact) {
  Course f;
  // An empty reference stands for an arm that was never assigned; the contact has to reach it to
  // go wrong.
  f.player().ArmLo = {};
  // Cleared so that an error found below can only come from this contact.
  f.log.clear();
  f.touch("Level/Course/Barrier");
  EXPECT_TRUE(f.body().kinematic);  // steps before the fault stay
  bool reported = false;
  for (const auto& l : f.log.lines()) reported = reported || l.level == lp::LogLevel::kError;
  EXPECT_TRUE(reported);
  // Another contact must still be handled in full after the fault, here by counting its hit.
  f.touch("Level/Course/Cone0");
  EXPECT_EQ(HitCounter::ScoreValue, 1);
}

TEST(Checkpoint, PaysFiftyCoinsOverOneSecondAndRestartsTheCounter) {
  Course f;
  lp::Object& car = f.car();
  lp::ObjectRef burst_object = f.world->create_object("CoinBurst");
  burst_object->add_component<lp::ParticleBurst>();
  burst_object->add_component<lp::Text>().text = "120";
  auto& coins = car.add_component<CoinParticles>();
  coins.CoinParticle = burst_object->get_shared<lp::ParticleBurst>();
  coins.Coins = burst_object->get_shared<lp::Text>();
  coins.CoinValue = 120;
  // Instance is checked only after a frame has run with the new component on the car.
  f.frames(1);
  EXPECT_EQ(CoinParticles::Instance.get(), &coins);
  // A start of 10 tells adding from overwriting: 10 + 50 = 60.
  f.store->set_int("Coin", 10);
  f.log.clear();

  coins.on_trigger_enter(f.obj("Level/Course/Checkpoint"));
  EXPECT_EQ(coins.CoinValue, 0);
  EXPECT_EQ(coins.Coins->text, "120");  // refreshed by the next reward, not here
  EXPECT_EQ(coins.CoinParticle->times_played(), 1);
  EXPECT_FALSE(f.active("Level/Course/Checkpoint"));
  EXPECT_FALSE(f.trigger_of("Level/Course/Checkpoint").enabled());
  // Stops the test here if there are fewer than two lines, since the next checks index the log
  // directly.
  ASSERT_GE(f.log.lines().size(), 2u);
  EXPECT_EQ(f.log.lines()[0].text, "Its Working123");
  EXPECT_EQ(f.log.lines()[1].text, "Its Working");
  f.seconds(0.5);
  // Halfway through the second the payout must still be unfinished.
  EXPECT_LT(f.coins(), 60);
  f.seconds(0.5);
  EXPECT_EQ(f.coins(), 60);
  f.seconds(1.0);
  EXPECT_EQ(f.coins(), 60);
  int working = 0;
  // The whole text is compared, so "Its Working123" isn't counted; each match adds 1. The total of
  // 50 equals the coins paid.
  for (const auto& l : f.log.lines()) working += l.text == "Its Working";
  EXPECT_EQ(working, 50);
}

}  // namespace
}  // namespace lplate::test
