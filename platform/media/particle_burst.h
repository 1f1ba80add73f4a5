// ParticleBurst: a one-shot particle effect on an object - the coin burst of
// the HUD, the emoji puff of a hit, the confetti of a finish - as data. The
// desktop shell draws a burst for `duration` seconds of game time after each
// play(); headless, the burst only counts and keeps time, so the game and the
// automation see the same states.
//
// A burst plays only while its object is active in the hierarchy (as particle
// systems do); play() on an inactive one logs one warning and counts nothing.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace lp {

class ParticleBurst : public Component {
 public:
  static constexpr std::string_view kClassName = "ParticleBurst";
  static void describe(ClassBuilder<ParticleBurst>& c);

  std::string effect;     // what the shell draws: "coins", "emoji", "confetti"
  float duration = 1.0f;  // seconds of game time one burst shows; usually 0.5 to 2

  // From the start, also while a burst is still showing.
  void play();
  void Play() { play(); }  // as an operation bindings and the runner can name
  // Bursts started so far.
  int times_played() const { return times_played_; }
  // Whether the latest burst is still showing.
  bool playing() const;

 private:
  int times_played_ = 0;
  Ticks started_at_ = 0;  // game time of the latest play()
};

}  // namespace lp
