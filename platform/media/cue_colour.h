// CueColour: a colour that tells the player something, in the palette of
// Presentation::colour_vision, from the frame it is shown in. It paints its
// object's Mesh, else its Image, else its Text.
//
// A cue names its role (cue_palette.h) and takes the palette's colour for it:
// the plate tone on a Mesh or an Image (a neutral sprite it tints, under a
// white label), the ink tone on a Text or, with "ink": true, on an Image (a
// mark on a dark backing). Game code that changes a cue's state changes its
// role (set_role: the belt's button is stop while open, go once fastened).
// Without a role it takes its own colour for each kind of colour vision (the
// signal lamps, whose three colours are their own).
//
// Scene file, beside the object's Mesh, Image or Text:
//   { "type": "CueColour", "role": "stop" }
//   { "type": "CueColour", "role": "go", "ink": true }
//   { "type": "CueColour", "typical": "#ff3b30ff", "deuteranopia": "#d55e00ff",
//     "protanopia": "#ff7a33ff", "tritanopia": "#ff3b30ff" }
#pragma once

#include "platform/engine/component.h"
#include "platform/media/cue_palette.h"
#include "platform/ui/widgets.h"

namespace lp {

class CueColour : public Component {
 public:
  static constexpr std::string_view kClassName = "CueColour";
  static void describe(ClassBuilder<CueColour>& c);

  CueRole role = CueRole::kNone;
  bool ink = false;  // an Image in the ink tone, not the plate
  Color typical{1.0f, 1.0f, 1.0f, 1.0f};
  Color deuteranopia{1.0f, 1.0f, 1.0f, 1.0f};
  Color protanopia{1.0f, 1.0f, 1.0f, 1.0f};
  Color tritanopia{1.0f, 1.0f, 1.0f, 1.0f};

  // The cue's new state, in its colour from this frame on.
  void set_role(CueRole r) {
    role = r;
    update();
  }

  void on_enable() override { update(); }
  void update() override;
};

}  // namespace lp
