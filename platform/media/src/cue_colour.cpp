/*
 * Colours its object at each update for the player's colour vision, from the shared palette if it
 * has a role and otherwise from its own four colours. A changed setting therefore shows by itself,
 * and a colour other code writes here is overwritten.
 */
#include "platform/media/cue_colour.h"

#include "platform/engine/world.h"
#include "platform/media/mesh.h"
#include "platform/media/presentation.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

void CueColour::describe(ClassBuilder<CueColour>& c) {
  c.field("role", &CueColour::role);
  c.field("ink", &CueColour::ink);
  c.field("typical", &CueColour::typical);
  c.field("deuteranopia", &CueColour::deuteranopia);
  c.field("protanopia", &CueColour::protanopia);
  c.field("tritanopia", &CueColour::tritanopia);
}

void CueColour::update() {
  const Presentation* p = world().find_service<Presentation>();
  const ColourVision vision = p ? p->colour_vision : ColourVision::kTypical;
  const Color own = vision == ColourVision::kDeuteranopia ? deuteranopia
                    : vision == ColourVision::kProtanopia ? protanopia
                    : vision == ColourVision::kTritanopia ? tritanopia
                                                          : typical;
  const CueColours palette = cue_colours(role, vision);
  const bool by_role = role != CueRole::kNone;
  // Only the first one found is coloured, in the order mesh, image, text. A text with a role takes
  // the ink whatever `ink` says; that switch matters to images alone.
  if (Mesh* mesh = owner().get_component<Mesh>()) {
    mesh->color = by_role ? palette.plate : own;
  } else if (Image* image = owner().get_component<Image>()) {
    image->color = by_role ? (ink ? palette.ink : palette.plate) : own;
  } else if (Text* text = owner().get_component<Text>()) {
    text->color = by_role ? palette.ink : own;
  }
}

}  // namespace lp
