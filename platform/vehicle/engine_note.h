// EngineNote: the player car's engine heard as it runs. While the player's driving controls are
// shown (the engine is on and the car takes input) it plays `note`, a looping engine clip, and
// each frame sets its playback rate and volume from the active player vehicle's speed and
// throttle: idle at rest, higher and louder as the car goes faster, louder still under
// throttle, and a little higher when the throttle is down at low speed (the engine revs before
// the car picks up). It only sets what the shell plays: the car drives the same without it.
//
// Scene file:
//   { "type": "EngineNote", "note": "Audio/EngineNote", "volume": 0.8 }
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {

class AudioSource;

class EngineNote : public Component {
 public:
  static constexpr std::string_view kClassName = "EngineNote";
  static void describe(ClassBuilder<EngineNote>& c);

  Ref<AudioSource> note;  // a looping clip made at idle (playback rate 1.0)
  float volume = 1.0f;    // the note's volume at full throttle and full speed, 0..1

  // What the engine sounds like, before smoothing.
  struct Sound {
    float pitch = 1.0f;     // playback rate of the idle clip: 1.0 at idle
    float loudness = 0.0f;  // share of `volume`, 0..1
    bool operator==(const Sound&) const = default;
  };
  // speed_share: the car's speed over its top speed, either way (0..1, clamped);
  // throttle: how far the pedal is down, either way (0..1, clamped).
  static Sound sound_for(float speed_share, float throttle);

  void update() override;

 private:
  Sound heard_;           // smoothed towards sound_for() each frame
  bool running_ = false;  // the note was playing after the last update
};

}  // namespace lp
