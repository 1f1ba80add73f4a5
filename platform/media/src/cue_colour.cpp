#include "platform/media/cue_colour.h"

#include "platform/engine/world.h"
#include "platform/media/mesh.h"
#include "platform/media/presentation.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

void CueColour::describe(ClassBuilder<CueColour>& c) {
  c.field("typical", &CueColour::typical);
  c.field("deuteranopia", &CueColour::deuteranopia);
  c.field("protanopia", &CueColour::protanopia);
  c.field("tritanopia", &CueColour::tritanopia);
}

void CueColour::update() {
  const Presentation* p = world().find_service<Presentation>();
  const ColourVision vision = p ? p->colour_vision : ColourVision::kTypical;
  const Color colour = vision == ColourVision::kDeuteranopia ? deuteranopia
                       : vision == ColourVision::kProtanopia ? protanopia
                       : vision == ColourVision::kTritanopia ? tritanopia
                                                             : typical;
  if (Mesh* mesh = owner().get_component<Mesh>()) {
    mesh->color = colour;
  } else if (Image* image = owner().get_component<Image>()) {
    image->color = colour;
  }
}

}  // namespace lp
