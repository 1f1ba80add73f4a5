// DrivingSounds: what the player car sounds like besides its engine, each from the car's state
// in every physics step:
//   thud    a one-shot, when the car's body starts touching something solid: its loudness
//           follows how fast they met (a light touch a soft tap, a hard hit a loud thud);
//   scrub   a looping clip, faded in as the tyres slide sideways or the car corners hard at
//           speed, and out again as it straightens;
//   squeal  a one-shot, when the brakes stop the car hard from speed; once a stop, until the
//           brakes ease off or the car is slow.
// Scrub and squeal follow the player's driving, so they sound only while the driving controls
// are shown; the thud sounds whenever the active player vehicle hits something. It only sets
// what the shell plays: the car drives the same without it.
//
// Scene file:
//   { "type": "DrivingSounds", "thud": "Audio/Thud", "scrub": "Audio/Scrub",
//     "squeal": "Audio/Squeal", "volume": 0.8 }
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {

class AudioSource;

class DrivingSounds : public Component {
 public:
  static constexpr std::string_view kClassName = "DrivingSounds";
  static void describe(ClassBuilder<DrivingSounds>& c);

  Ref<AudioSource> thud;    // a one-shot
  Ref<AudioSource> scrub;   // a looping clip
  Ref<AudioSource> squeal;  // a one-shot
  float volume = 1.0f;      // each sound's volume at its loudest, 0..1

  // Loudness of the thud (share of `volume`, 0..1) for two bodies that met at `closing_speed`
  // m/s; 0 below kThudLeast, where the car only leans on what it touches.
  static float thud_for(float closing_speed);
  static constexpr float kThudLeast = 0.3f;  // m/s
  // Level of the scrub (share of `volume`, 0..1) for a car at `speed` m/s, sliding sideways at
  // `side_speed` m/s and turning with `lateral` m/s^2 of cornering (its speed times its yaw
  // rate). Signs do not count; NaN counts as 0.
  static float scrub_for(float speed, float side_speed, float lateral);
  // Whether the brakes squeal: the car at `speed` m/s (either way) braked at `brake_decel`
  // m/s^2 (the slowing its brakes ask for, brake force over mass times the brake input).
  static bool squeals(float speed, float brake_decel);

  void fixed_update() override;

 private:
  float scrub_level_ = 0.0f;  // smoothed towards scrub_for() each step
  bool squealed_ = false;     // this stop has squealed
};

}  // namespace lp
