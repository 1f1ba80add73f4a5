#include "platform/desktop/src/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace lp {
namespace {

using Sound = SoundSynth::Sound;

int peak(const std::vector<std::int16_t>& s) {
  int p = 0;
  for (std::int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

// The largest step from one sample to the next inside the sound.
int largest_step(const std::vector<std::int16_t>& s) {
  int d = 0;
  for (std::size_t i = 1; i < s.size(); ++i) d = std::max(d, std::abs(s[i] - s[i - 1]));
  return d;
}

TEST(SoundSynth, ClipNamesOfTheScenesMapToTheirSounds) {
  const std::pair<const char*, Sound> cases[] = {
      {"click", Sound::kClick},
      {"unlock", Sound::kUnlock},
      {"engine_start", Sound::kEngineStart},
      {"engine", Sound::kEngineHum},
      {"hit", Sound::kHit},
      {"checkpoint", Sound::kCheckpoint},
      {"finish_music", Sound::kFinish},
      {"horn", Sound::kHorn},
      {"indicator_tick", Sound::kTick},
      {"thud", Sound::kThud},
      {"tyre_scrub", Sound::kScrub},
      {"brake_squeal", Sound::kSqueal},
      {"menu_music", Sound::kMenuMusic},
      {"garage_music", Sound::kGarageMusic},
      {"level_music", Sound::kLevelMusic},
      {"drive_music", Sound::kDriveMusic},
      {"panel_music", Sound::kPanelMusic},
      // Unknown names: music where the name says so, else a blip.
      {"boss_music", Sound::kLevelMusic},
      {"whoosh", Sound::kBlip},
      {"", Sound::kBlip},
  };
  for (const auto& [clip, sound] : cases) EXPECT_EQ(SoundSynth::sound_for(clip), sound) << clip;
}

TEST(SoundSynth, EverySoundHasItsLengthAndStaysBelowFullScale) {
  // Seconds each sound lasts, within a few samples.
  const std::pair<Sound, double> cases[] = {
      {Sound::kClick, 0.05},
      {Sound::kUnlock, 1.2},
      {Sound::kEngineStart, 1.5},
      {Sound::kEngineHum, 1.0},
      {Sound::kHit, 0.4},
      {Sound::kCheckpoint, 0.4},
      {Sound::kFinish, 2.5},
      {Sound::kHorn, 0.7},
      {Sound::kTick, 0.04},
      {Sound::kThud, 0.35},
      {Sound::kScrub, 1.0},
      {Sound::kSqueal, 0.8},
      {Sound::kBlip, 0.12},
      // Four bars of 4/4 at each tune's tempo.
      {Sound::kMenuMusic, 16 * 60.0 / 105},
      {Sound::kGarageMusic, 16 * 60.0 / 90},
      {Sound::kLevelMusic, 16 * 60.0 / 120},
      {Sound::kDriveMusic, 16 * 60.0 / 140},
      {Sound::kPanelMusic, 16 * 60.0 / 100},
  };
  static_assert(std::size(cases) == SoundSynth::kSoundCount);
  for (const auto& [sound, seconds] : cases) {
    SCOPED_TRACE(static_cast<int>(sound));
    const auto s = SoundSynth::make(sound);
    EXPECT_NEAR(static_cast<double>(s.size()), seconds * SoundSynth::kSampleRate, 4.0);
    // Loud enough to hear, and never at the rails: no sample was clipped.
    EXPECT_GT(peak(s), 32767 / 4);
    EXPECT_LE(peak(s), static_cast<int>(SoundSynth::kPeak * 32767.0f) + 1);
  }
}

TEST(SoundSynth, OneShotsStartAndEndInSilence) {
  for (int i = 0; i < SoundSynth::kSoundCount; ++i) {
    const auto sound = static_cast<Sound>(i);
    if (SoundSynth::loops(sound)) continue;
    SCOPED_TRACE(i);
    const auto s = SoundSynth::make(sound);
    EXPECT_LT(std::abs(s.front()), 200);
    EXPECT_LT(std::abs(s.back()), 200);
  }
}

TEST(SoundSynth, LoopsRunOnFromTheirLastSampleIntoTheirFirst) {
  int loops = 0;
  for (int i = 0; i < SoundSynth::kSoundCount; ++i) {
    const auto sound = static_cast<Sound>(i);
    if (!SoundSynth::loops(sound)) continue;
    ++loops;
    SCOPED_TRACE(i);
    const auto s = SoundSynth::make(sound);
    // The jump at the loop point is no larger than a step inside the sound.
    EXPECT_LE(std::abs(s.front() - s.back()), largest_step(s));
  }
  EXPECT_EQ(loops, 7);  // the engine hum, the tyres' scrub and the five tunes
}

TEST(SoundSynth, TheSameSoundEveryStart) {
  EXPECT_EQ(SoundSynth::make(Sound::kHit), SoundSynth::make(Sound::kHit));
  EXPECT_NE(SoundSynth::make(Sound::kMenuMusic), SoundSynth::make(Sound::kLevelMusic));
}

}  // namespace
}  // namespace lp
