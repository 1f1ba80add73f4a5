/*
 * Checks that an audio source starts and stops with its object, counts its length in real time and
 * keeps volume and pitch in range. The first three tests set the source up inside the scene
 * builder, so it goes through the world's load; the two range tests add it to a loaded object and
 * work on its values alone. Time passes only when the fixture steps frames, which makes the end of
 * a clip exact to a frame.
 */
#include "platform/media/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "media_fixture.h"

namespace lp::test {
namespace {

TEST(AudioSource, PlaysOnActivationWhenAskedAndStopsWhenDeactivated) {
  MediaFixture f;
  ObjectRef music, click;
  f.load([&](World& w) {
    music = w.create_object("music");
    auto& m = music->add_component<AudioSource>();
    m.loop = true;
    click = w.create_object("click");
    click->add_component<AudioSource>().playOnAwake = false;
  });
  AudioSource& m = *music->get_component<AudioSource>();
  // playOnAwake is left at its default here, so this also pins that the default is to play.
  EXPECT_TRUE(m.playing());
  EXPECT_FALSE(click->get_component<AudioSource>()->playing());

  f.seconds(30);
  EXPECT_TRUE(m.playing());  // a loop never runs out
  music->set_active(false);
  EXPECT_FALSE(m.playing());
  music->set_active(true);
  EXPECT_TRUE(m.playing());
  // One play from the load and one from the reactivation; switching the object off adds none.
  EXPECT_EQ(m.play_count(), 2u);
}

TEST(AudioSource, AClipThatDoesNotLoopEndsAfterItsLengthOfRealTime) {
  MediaFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("click");
    auto& a = o->add_component<AudioSource>();
    a.playOnAwake = false;
    a.length = 0.25f;
  });
  AudioSource& a = *o->get_component<AudioSource>();
  a.Play();
  f.world->set_time_scale(0.0f);  // audio does not follow the time scale
  // A frame is 1/60 s, so 14 of them fall just short of the 0.25 s clip and the 15th ends it.
  f.frames(14);                   // 0.2333 s
  EXPECT_TRUE(a.playing());
  f.frames(1);  // 0.25 s
  EXPECT_FALSE(a.playing());

  a.Play();
  EXPECT_TRUE(a.playing());
  a.Stop();
  EXPECT_FALSE(a.playing());
}

TEST(AudioSource, AnInactiveSourceDoesNotPlay) {
  MediaFixture f;
  ObjectRef o;
  f.load([&](World& w) {
    o = w.create_object("click");
    o->add_component<AudioSource>().playOnAwake = false;
    o->set_active(false);
  });
  AudioSource& a = *o->get_component<AudioSource>();
  a.Play();
  EXPECT_FALSE(a.playing());
  EXPECT_EQ(f.log.count("AudioSource click: cannot play while inactive"), 1);
}

TEST(AudioSource, VolumeStaysBetweenSilentAndFull) {
  MediaFixture f;
  ObjectRef o;
  f.load([&](World& w) { o = w.create_object("music"); });
  AudioSource& a = o->add_component<AudioSource>();
  const struct {
    float in, out;
  } cases[] = {{0.3f, 0.3f},  {0.0f, 0.0f},          {1.0f, 1.0f},    {1.5f, 1.0f},
               {-0.2f, 0.0f}, {std::nanf(""), 0.0f}, {INFINITY, 1.0f}};
  for (const auto& c : cases) {
    a.set_volume(c.in);
    // NaN has to come out as silence, while infinity is held to full like any value above 1.
    EXPECT_EQ(a.volume, c.out) << c.in;
  }
}

TEST(AudioSource, PitchStaysWithinTwoOctavesOfTheClip) {
  MediaFixture f;
  ObjectRef o;
  f.load([&](World& w) { o = w.create_object("engine"); });
  AudioSource& a = o->add_component<AudioSource>();
  const struct {
    float in, out;
  } cases[] = {{1.0f, 1.0f},  {2.2f, 2.2f},   {0.25f, 0.25f},        {4.0f, 4.0f},    {9.0f, 4.0f},
               {0.0f, 0.25f}, {-1.0f, 0.25f}, {std::nanf(""), 1.0f}, {INFINITY, 4.0f}};
  for (const auto& c : cases) {
    a.set_pitch(c.in);
    EXPECT_EQ(a.pitch, c.out) << c.in;
    // A direct write skips the clamp in set_pitch, so playback_rate() has to apply the same limits
    // when it is read. NaN gives 1, the clip's own pitch, not the lower limit.
    a.pitch = c.in;  // as a scene or the automation may write it
    EXPECT_EQ(a.playback_rate(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace lp::test
