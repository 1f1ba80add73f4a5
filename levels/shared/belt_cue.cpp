/*
 * Shows the belt's state as words and as a colour role; the words are set first, so they change
 * even without a button.
 */
#include "levels/shared/belt_cue.h"

#include "platform/engine/object.h"
#include "platform/media/cue_colour.h"

namespace lplate {

void show_belt(const lp::Ref<lp::Image>& button, const lp::Ref<lp::Text>& label, bool fastened) {
  if (label) label->text = fastened ? "BELT ON" : "BELT OFF";
  if (!button) return;
  if (lp::CueColour* cue = button.object()->get_component<lp::CueColour>()) {
    cue->set_role(fastened ? lp::CueRole::kGo : lp::CueRole::kStop);
  }
}

}  // namespace lplate
