// Particle bursts keep time and count; one set to play on enable plays each time its object
// is shown, and none plays while hidden.
#include "platform/media/particle_burst.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

namespace lp::test {
namespace {

TEST(ParticleBurst, PlaysForItsDurationAndOnEachShowWhenSetToPlayOnEnable) {
  MediaFixture f;
  ObjectRef on_show, by_hand;
  f.load([&](World& w) {
    on_show = w.create_object("Sparkle");
    auto& b = on_show->add_component<ParticleBurst>();
    b.playOnEnable = true;
    b.duration = 0.5f;
    on_show->set_active(false);
    by_hand = w.create_object("Coins");
    by_hand->add_component<ParticleBurst>();
  });
  auto& sparkle = *on_show->get_component<ParticleBurst>();
  auto& coins = *by_hand->get_component<ParticleBurst>();
  f.frames(1);
  EXPECT_EQ(sparkle.times_played(), 0);
  EXPECT_EQ(coins.times_played(), 0) << "shown at load, but it plays only when told";

  on_show->set_active(true);
  EXPECT_EQ(sparkle.times_played(), 1);
  EXPECT_TRUE(sparkle.playing());
  f.seconds(0.4);
  EXPECT_NEAR(sparkle.elapsed(), 0.4, 1e-6);
  EXPECT_TRUE(sparkle.playing());
  f.seconds(0.1);
  EXPECT_FALSE(sparkle.playing());

  on_show->set_active(false);
  sparkle.play();  // hidden: refused with a warning
  on_show->set_active(true);
  EXPECT_EQ(sparkle.times_played(), 2);
}

}  // namespace
}  // namespace lp::test
