// CueColour: a colour that tells the player something (a signal lamp), in
// each palette of Presentation::colour_vision. It paints its object's Mesh,
// or else its Image, in the palette in force, from the frame it is shown in.
//
// Scene file, beside the object's Mesh or Image:
//   { "type": "CueColour", "typical": "#ff3b30ff", "deuteranopia": "#d55e00ff",
//     "protanopia": "#ff7a33ff", "tritanopia": "#ff3b30ff" }
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lp {

class CueColour : public Component {
 public:
  static constexpr std::string_view kClassName = "CueColour";
  static void describe(ClassBuilder<CueColour>& c);

  Color typical{1.0f, 1.0f, 1.0f, 1.0f};
  Color deuteranopia{1.0f, 1.0f, 1.0f, 1.0f};
  Color protanopia{1.0f, 1.0f, 1.0f, 1.0f};
  Color tritanopia{1.0f, 1.0f, 1.0f, 1.0f};

  void on_enable() override { update(); }
  void update() override;
};

}  // namespace lp
