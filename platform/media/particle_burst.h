// ParticleBurst: a one-shot particle effect on an object - the coin burst of
// the HUD, the emoji puff of a hit, the confetti of a finish, the sparkle of
// a checkpoint - as data. The desktop shell draws a burst for `duration`
// seconds of game time after each play(); headless, the burst only counts and
// keeps time, so the game and the automation see the same states.
//
// A burst plays only while its object is active in the hierarchy (as particle
// systems do); play() on an inactive one logs one warning and counts nothing.
//
// Scene file:
//   { "type": "ParticleBurst", "effect": "coins", "duration": 1.0, "flyTo": "Canvas/HUD/Coins" }
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/time.h"

namespace lp {

class ParticleBurst : public Component {
 public:
  static constexpr std::string_view kClassName = "ParticleBurst";
  static void describe(ClassBuilder<ParticleBurst>& c);

  // What the shell draws: "coins", "emoji", "confetti", "sparkle".
  std::string effect;
  float duration = 1.0f;  // seconds of game time one burst shows; usually 0.5 to 2
  // A UI object the pieces fly to (the coins to the coin counter); unset, they spread out.
  ObjectRef flyTo;
  // Reference pixels the 3D view shakes by as the burst starts (a hit: about 8), dying away
  // within 0.4 s; a controller rumbles with it. 0: no shake.
  float shake = 0.0f;
  // Plays whenever its object becomes active (a checkpoint's sparkle shown by the game).
  bool playOnEnable = false;

  // From the start, also while a burst is still showing.
  void play();
  void Play() { play(); }  // as an operation bindings and the runner can name
  // Bursts started so far.
  int times_played() const { return times_played_; }
  // Whether the latest burst is still showing.
  bool playing() const;
  // Seconds of game time since the latest play().
  double elapsed() const;

  void on_enable() override;

 private:
  int times_played_ = 0;
  Ticks started_at_ = 0;  // game time of the latest play()
};

}  // namespace lp
