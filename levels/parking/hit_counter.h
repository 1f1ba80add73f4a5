// HitCounter: shows the parking car's hits out of those that fail the level
// (" 2/3"; " 2/5" with the hits assist, core/assists.h) on the text widget of
// its own object. ScoreValue is counted by PlayerController and set back to 0
// whenever a counter starts. Each new hit flashes the count in the stop cue's colour
// (lp::cue_colours) and swells it for kFlashSeconds, so the player sees it land, unless the player
// asked for reduced motion (lp::Presentation).
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class HitCounter : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "HitCounter";
  static void describe(lp::ClassBuilder<HitCounter>& c);

  // Hits taken in the current parking level; class-wide, so it carries its
  // last value into a scene without a counter until the next counter starts.
  static int ScoreValue;

  static constexpr float kFlashSeconds = 0.6f;

  void start() override;
  void update() override;

 private:
  lp::Ref<lp::Text> score;
  lp::Color color_;     // the text's own colour, between flashes
  int shown_ = 0;       // the count shown at the last update
  int limit_ = 3;       // the hits that fail the level (core/assists.h)
  float flash_ = 0.0f;  // seconds of the flash left
};

}  // namespace lplate
