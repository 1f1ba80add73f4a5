// The countdown, its display and its time-out; the coin display and the clock.
#include <gtest/gtest.h>

#include "levels/clocks.h"
#include "levels/coin_counter.h"
#include "levels/hit_counter.h"
#include "parking_fixture.h"

namespace lplate::test {
namespace {

TEST(TimeDisplay, MinutesAndSecondsRoundDownAndRunNegative) {
  // Both parts round towards minus infinity and each carries its own sign. For -61 s the minutes
  // are floor(-61 / 60) = -2 and the seconds the signed remainder -1; -4.01 s gives -1 and -5.
  const std::pair<float, const char*> cases[] = {
      {180.0f, "03:00"}, {179.98f, "02:59"},  {59.5f, "00:59"},    {0.4f, "00:00"},
      {0.0f, "00:00"},   {-0.01f, "-01:-01"}, {-4.01f, "-01:-05"}, {-61.0f, "-02:-01"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(TimeCounter::format_time(seconds), text) << seconds;
  }
}

TEST(TimeCounterLevel, AnUntouchedLevelFails182Point1SecondsAfterTheStart) {
  ParkingFixture f;
  f.enter_level(0);  // the frame of the timer's start step
  // The start step writes the bare number of seconds; the minutes form appears from the next frame
  // on.
  EXPECT_EQ(f.text("Level/Canvas/Timer"), "180");
  f.frames(1);
  EXPECT_EQ(f.text("Level/Canvas/Timer"), "02:59");
  f.frames(180 * 60 - 1);                               // 180 s after the start step's frame
  // Float equality with zero allows almost no error, so rounding built up over the 10800 frames
  // would fail here.
  EXPECT_FLOAT_EQ(TimeCounter::Instance->timer, 0.0f);  // zero: the time-out starts
  EXPECT_EQ(f.text("Level/Canvas/Timer"), "00:00");
  f.frames(1);
  EXPECT_EQ(f.text("Level/Canvas/Timer"), "-01:-01");
  // 2.1 s are 126 frames: the one just run, these 124, and the one after the check.
  f.frames(124);  // 2.1 s after zero, less one frame
  EXPECT_FALSE(f.active("Level/Canvas/FailPanel"));
  f.frames(1);
  EXPECT_TRUE(f.active("Level/Canvas/FailPanel"));
  f.seconds(4.0);
  // The countdown runs on after the failure: 126 + 240 frames are 6.1 s below zero, which rounds
  // down to -7.
  EXPECT_EQ(f.text("Level/Canvas/Timer"), "-01:-07");
}

TEST(TimeCounterLevel, TheCountdownAfterACompletionChangesNothing) {
  ParkingFixture f;
  f.enter_level();
  f.gm().Complete();
  // Longer than the 182.1 s after which an untouched level fails.
  f.seconds(183.0);
  EXPECT_FALSE(f.active("Level/Canvas/FailPanel"));
  EXPECT_TRUE(f.active("Level/Canvas/CompletePanel"));
}

TEST(TimeCounterLevel, ATimerSetFromOutsideIsTakenOver) {
  ParkingFixture f;
  f.enter_level();
  // The extra 1/60 s is what the next frame takes off, which leaves 59.5, well away from a whole
  // second where rounding could change the text.
  TimeCounter::Instance->timer = 59.5f + 1.0f / 60.0f;
  f.frames(1);
  EXPECT_EQ(f.text("Level/Canvas/Timer"), "00:59");
}

TEST(CoinDisplay, ShowsTheStoredBalanceEveryFrame) {
  ParkingFixture f;
  f.enter_level();
  lp::ObjectRef o = f.world->create_object("Coins");
  o->add_component<lp::Text>();
  o->add_component<coinCounter>().CoinText = o->get_shared<lp::Text>();
  f.frames(1);
  EXPECT_EQ(o->get_component<lp::Text>()->text, " 0");
  f.store->set_int("Coin", 1500);
  f.frames(1);
  EXPECT_EQ(o->get_component<lp::Text>()->text, " 1500");
}

TEST(ClockDisplay, ShowsTheDeviceLocalTimeAndRunsWithRealTime) {
  ParkingFixture f;
  auto& device = f.world->service<lp::Device>();
  // Ties the device clock to the world's real time, so stepping frames moves it by a known amount.
  // The lambda holds a plain pointer and must not be called once the world is gone.
  device.clock().set_real_clock([w = f.world.get()] { return w->time().realtime(); });
  device.apply_setting("device.clock", "2024-01-31T07:05:09", f.log);
  f.enter_level();
  lp::ObjectRef o = f.world->create_object("Clock");
  o->add_component<lp::Text3D>();
  o->add_component<Clocks>();
  f.frames(1);
  EXPECT_EQ(o->get_component<lp::Text3D>()->text, "07:05:09");
  // One second before midnight, so the second run below also covers the wrap to zero.
  device.apply_setting("device.clock", "2024-01-31T23:59:59", f.log);
  f.seconds(1.0);
  EXPECT_EQ(o->get_component<lp::Text3D>()->text, "00:00:00");
}

TEST(HitDisplay, EachNewHitFlashesTheCountRedAndSwellsItThenItSettles) {
  ParkingFixture f;
  f.enter_level();
  lp::Object& hits = *f.obj("Level/Canvas/Hits");
  auto& text = *hits.get_component<lp::Text>();
  const lp::Color own = text.color;
  f.frames(1);
  EXPECT_EQ(text.color, own);
  // Set directly, without a collision; the display reacts to the count having changed since the
  // frame before.
  HitCounter::ScoreValue = 1;
  f.frames(1);
  EXPECT_GT(text.color.r - text.color.g, 0.5f) << "red at the hit";
  EXPECT_GT(hits.local_scale().x, 1.2f);
  f.seconds(HitCounter::kFlashSeconds);
  EXPECT_EQ(text.color, own);
  EXPECT_FLOAT_EQ(hits.local_scale().x, 1.0f);
  f.frames(1);  // the same count again: no new flash
  EXPECT_EQ(text.color, own);
}

}  // namespace
}  // namespace lplate::test
