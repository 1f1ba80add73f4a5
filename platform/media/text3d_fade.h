// Text3DFade: fades the 3D text on its object out as the drawn camera shows
// it coming near the UI (every shown text, and every shown image at least
// half opaque: the HUD's counters, the buttons, the pedals) or an edge of the
// picture, so that a sign the car drives past goes before it reaches the
// HUD, instead of sliding under it and being cut. More than `band` of the
// picture's height from all of the UI and the edges the text shows in its own
// colour; `kTouch` from them, it is gone.
// Its colour's alpha is the one it has when the fade starts.
//
// Scene file:
//   { "type": "Text3DFade", "band": 0.05 }
#pragma once

#include "platform/engine/component.h"

namespace lp {

class Text3DFade : public Component {
 public:
  static constexpr std::string_view kClassName = "Text3DFade";
  static void describe(ClassBuilder<Text3DFade>& c);

  float band = 0.05f;  // share of the picture's height over which the text fades
  // Share of the picture's height short of the UI at which it is gone: a frame's movement of
  // the camera or the text (the two move in the same late step, in either order) stays within.
  static constexpr float kTouch = 0.01f;

  void awake() override;
  void late_update() override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace lp
