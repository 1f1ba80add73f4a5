// The seat-belt button's state as the player sees it: its words ("BELT OFF",
// "BELT ON") and the stop or go cue's colour (lp::CueColour on the button's
// object, in the player's palette), so that the state never shows in colour
// alone. GameManager and GamePlayController show it when the belt changes.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

// The label and the colour cue are each optional: a scene without them keeps the sprite alone.
void show_belt(const lp::Ref<lp::Image>& button, const lp::Ref<lp::Text>& label, bool fastened);

}  // namespace lplate
