// The engine's note as the shell plays it: the idle clip read at the rate EngineNote gives
// for the car's speed and throttle, its pitch measured in the samples.
#include "platform/vehicle/engine_note.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/desktop/src/pitched_loop.h"
#include "platform/desktop/src/sound_synth.h"

namespace lp {
namespace {

// The note's fundamental, Hz: the shortest period between 1/400 s and 1/25 s whose
// autocorrelation comes within 10% of the strongest one's (the strongest alone may be a
// multiple of the period).
double pitch_hz(std::span<const std::int16_t> s) {
  constexpr std::size_t kWindow = 4096;
  const std::size_t lo = SoundSynth::kSampleRate / 400, hi = SoundSynth::kSampleRate / 25;
  EXPECT_GE(s.size(), kWindow + hi);
  std::vector<double> r(hi + 1, 0.0);
  double best = 0.0;
  for (std::size_t lag = lo; lag <= hi; ++lag) {
    for (std::size_t i = 0; i < kWindow; ++i) r[lag] += static_cast<double>(s[i]) * s[i + lag];
    best = std::max(best, r[lag]);
  }
  for (std::size_t lag = lo + 1; lag < hi; ++lag) {
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
      return SoundSynth::kSampleRate / static_cast<double>(lag);
    }
  }
  return 0.0;
}

TEST(EngineNote, PitchRisesWithSpeedIdlesAtRestAndLoudnessFollowsThrottle) {
  const std::vector<std::int16_t> idle = SoundSynth::make(SoundSynth::Sound::kEngineHum);
  const double idle_hz = pitch_hz(idle);
  EXPECT_NEAR(idle_hz, 50.0, 1.0) << "the idle clip's firing note";

  const float speeds[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};  // of the top speed
  const float throttles[] = {0.0f, 0.5f, 1.0f};
  double heard[5][3] = {};
  float loudness[5][3] = {};
  for (int si = 0; si < 5; ++si) {
    for (int ti = 0; ti < 3; ++ti) {
      const EngineNote::Sound sound = EngineNote::sound_for(speeds[si], throttles[ti]);
      std::vector<std::int16_t> out(8192);
      PitchedLoop loop;
      loop.read(idle, sound.pitch, out);
      heard[si][ti] = pitch_hz(out);
      loudness[si][ti] = sound.loudness;
      SCOPED_TRACE(testing::Message() << "speed " << speeds[si] << ", throttle " << throttles[ti]);
      EXPECT_NEAR(heard[si][ti], idle_hz * sound.pitch, idle_hz * sound.pitch * 0.02)
          << "the note heard is the idle note at the rate given";
      EXPECT_GT(loudness[si][ti], 0.0f);
      EXPECT_LE(loudness[si][ti], 1.0f);
    }
  }
  EXPECT_EQ(EngineNote::sound_for(0.0f, 0.0f).pitch, 1.0f) << "at rest, off the pedal: idle";
  EXPECT_NEAR(heard[0][0], idle_hz, 0.5);
  for (int ti = 0; ti < 3; ++ti) {
    for (int si = 1; si < 5; ++si) {
      EXPECT_GT(heard[si][ti], heard[si - 1][ti] * 1.1)
          << "faster, higher: speed " << speeds[si] << ", throttle " << throttles[ti];
      EXPECT_GT(loudness[si][ti], loudness[si - 1][ti]) << "faster, louder";
    }
  }
  for (int si = 0; si < 5; ++si) {
    for (int ti = 1; ti < 3; ++ti) {
      EXPECT_GT(loudness[si][ti], loudness[si][ti - 1] + 0.1f)
          << "more throttle, louder: speed " << speeds[si] << ", throttle " << throttles[ti];
    }
  }
  EXPECT_GT(heard[4][0], idle_hz * 2.0) << "at top speed over an octave above idle";
  // Reversing sounds as going forward; a bad reading counts as rest.
  EXPECT_EQ(EngineNote::sound_for(-0.5f, -1.0f), EngineNote::sound_for(0.5f, 1.0f));
  EXPECT_EQ(EngineNote::sound_for(std::nanf(""), std::nanf("")), EngineNote::sound_for(0, 0));
}

TEST(PitchedLoop, ABentNoteGoesOnWithoutABreak) {
  // A read at one rate and the next at another join where the first left off: no step between
  // two samples larger than the clip's own largest (a click would be one).
  const std::vector<std::int16_t> idle = SoundSynth::make(SoundSynth::Sound::kEngineHum);
  int clip_step = 0;
  for (std::size_t i = 0; i < idle.size(); ++i) {
    clip_step = std::max(clip_step, std::abs(idle[(i + 1) % idle.size()] - idle[i]));
  }
  PitchedLoop loop;
  std::vector<std::int16_t> out;
  for (double rate : {1.0, 1.3, 1.7, 2.2, 1.5, 1.0}) {
    std::vector<std::int16_t> part(1000);
    loop.read(idle, rate, part);
    out.insert(out.end(), part.begin(), part.end());
  }
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_LE(std::abs(out[i] - out[i - 1]), clip_step * 2.2 + 1) << "at sample " << i;
  }
}

}  // namespace
}  // namespace lp
