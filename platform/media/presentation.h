// Presentation: how the player wants the game shown, beside what it shows -
// captions for the sound cues, reduced motion. One per World, as a service
// (the game sets it from its settings; the cue components and the desktop
// shell read it):
//
//   lp::Presentation& p = world().service<lp::Presentation>();
//   p.captions = true;        // SoundCaption cues show on CaptionLine texts
//   p.reduced_motion = true;  // no camera shake, no flashing
//   p.colour_vision = lp::ColourVision::kDeuteranopia;  // CueColour picks its colour for it
#pragma once

#include <string>

namespace lp {

// The palette the colour cues are shown in (CueColour): the usual one, or one
// whose colours stay apart for a player who does not tell red from green
// (deuteranopia, protanopia) or blue from yellow (tritanopia).
enum class ColourVision { kTypical, kDeuteranopia, kProtanopia, kTritanopia };
inline constexpr int kColourVisionCount = 4;

class Presentation {
 public:
  // How long a caption stays after its cue last sounded, real seconds: long
  // enough to read two or three words; a repeating cue (an indicator's
  // ticks, 0.33 s apart) keeps its caption up.
  static constexpr double kCaptionSeconds = 2.0;

  bool captions = false;
  bool reduced_motion = false;
  ColourVision colour_vision = ColourVision::kTypical;

  // The cue `text` sounded at `now` (real seconds since start).
  void cue(std::string text, double now);
  // The caption to show at `now`: the latest cue's while it is fresh and
  // captions are on, else empty.
  std::string caption(double now) const;

 private:
  std::string text_;
  double at_ = -1.0;
};

}  // namespace lp
