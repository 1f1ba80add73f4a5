/*
 * Flips the replay ghost setting and keeps the button's label in step with it. The store holds the
 * state: toggle() writes the opposite value and show() reads it back.
 */
#include "frontend/ghost_switch.h"

#include "core/player_settings.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"

namespace lplate {

void GhostSwitch::describe(lp::ClassBuilder<GhostSwitch>& c) {
  c.field("Label", &GhostSwitch::Label);
  c.op("toggle", &GhostSwitch::toggle);
}

void GhostSwitch::on_enable() {
  show();
}

void GhostSwitch::toggle() {
  lp::Store& store = world().service<lp::Store>();
  set_switch(store, kReplayGhost, !switch_on(store, kReplayGhost));
  show();
}

void GhostSwitch::show() const {
  lp::Text* text = Label->get_component<lp::Text>();
  // Label is a plain object reference, so its Text is looked up on each call.
  if (!text) lp::raise_fault(Label->path() + " has no Text");
  const bool on = switch_on(world().service<lp::Store>(), kReplayGhost);
  text->text = on ? "Ghost: on" : "Ghost: off";
}

}  // namespace lplate
