// Text3DFade: fades the 3D text on its object out as the drawn camera shows
// it leaving a window of the picture - the middle that the HUD leaves free -
// so that a sign passing the car goes before it reaches a button, instead
// of sliding under it. Inside the window, `band` from its edge, the text
// shows in its own colour; at the edge it is gone. Its colour's alpha is the
// one it has when the fade starts.
//
// Scene file (shares of the picture, (0,0) top-left):
//   { "type": "Text3DFade", "topLeft": [0.25, 0.22], "bottomRight": [0.75, 0.74],
//     "band": 0.05 }
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.h"

namespace lp {

class Text3D;

class Text3DFade : public Component {
 public:
  static constexpr std::string_view kClassName = "Text3DFade";
  static void describe(ClassBuilder<Text3DFade>& c);

  glm::vec2 topLeft{0.0f, 0.0f};
  glm::vec2 bottomRight{1.0f, 1.0f};
  float band = 0.05f;  // share of the picture's height over which the text fades

  void awake() override;
  void late_update() override;

 private:
  float alpha_ = 1.0f;
};

}  // namespace lp
