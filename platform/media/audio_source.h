// AudioSource: a sound an object plays - its clip, volume and looping - as
// data. The desktop shell mixes what the sources say; headless, a source
// only keeps time, so that the game and the automation see the same states.
//
// A source plays only while it is active and enabled: activating it starts
// it when playOnAwake is set, deactivating it stops it. A clip that does not
// loop plays for `length` seconds of real time (audio does not follow the
// time scale), then the source is no longer playing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace lp {

class AudioSource : public Component {
 public:
  static constexpr std::string_view kClassName = "AudioSource";
  static void describe(ClassBuilder<AudioSource>& c);

  std::string clip;     // the sound's name ("menu_music", "click")
  float volume = 1.0f;  // 0.0 (silent) to 1.0
  bool loop = false;
  bool playOnAwake = true;  // play whenever the source becomes active
  float length = 1.0f;      // seconds one pass of the clip lasts; the shell plays it this long
  // Playback rate of a looping clip: 2.0 an octave up, 0.5 an octave down; 1.0 as made. A
  // one-shot always plays as made, so that it lasts `length`.
  float pitch = 1.0f;

  // From the start of the clip, also while already playing. A source that is
  // not active and enabled cannot play: one warning line, nothing else.
  void Play();
  void Stop();
  bool playing() const;
  // Clamped to 0..1; NaN counts as 0.
  void set_volume(float v);
  // Clamped to kMinPitch..kMaxPitch; NaN counts as 1.
  void set_pitch(float p) { pitch = pitch_within(p); }
  // The rate a clip is played at, whatever the field was given (a scene, the automation).
  float playback_rate() const { return pitch_within(pitch); }
  static constexpr float kMinPitch = 0.25f;  // two octaves down
  static constexpr float kMaxPitch = 4.0f;   // two octaves up
  // Grows with every Play, so that the shell notices a restart of a clip.
  std::uint64_t play_count() const { return play_count_; }

  void on_enable() override;
  void on_disable() override;

 private:
  static float pitch_within(float p) {
    return p > kMaxPitch ? kMaxPitch : p >= kMinPitch ? p : p < kMinPitch ? kMinPitch : 1.0f;
  }

  bool started_ = false;
  Ticks started_at_ = 0;  // real time
  std::uint64_t play_count_ = 0;
};

}  // namespace lp
