/*
 * Copies the current caption to the label at each late update and shows the backdrop image only
 * while there is text; without a Presentation service the caption is empty.
 */
#include "platform/media/caption_line.h"

#include "platform/engine/world.h"
#include "platform/media/presentation.h"

namespace lp {

void CaptionLine::describe(ClassBuilder<CaptionLine>& c) {
  c.field("label", &CaptionLine::label);
}

void CaptionLine::late_update() {
  const Presentation* p = world().find_service<Presentation>();
  const std::string text = p ? p->caption(world().time().realtime()) : std::string();
  label->text = text;
  if (Image* backdrop = owner().get_component<Image>()) backdrop->shown = !text.empty();
}

}  // namespace lp
