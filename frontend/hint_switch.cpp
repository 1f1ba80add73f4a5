/*
 * Turns the instructor hints on and off through the store; show() reads the setting back for the
 * label.
 */
#include "frontend/hint_switch.h"

#include "core/player_settings.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace lplate {

void HintSwitch::describe(lp::ClassBuilder<HintSwitch>& c) {
  c.field("Label", &HintSwitch::Label);
  c.op("Toggle", &HintSwitch::Toggle);
}

void HintSwitch::start() {
  show();
}

void HintSwitch::Toggle() {
  lp::Store& store = world().service<lp::Store>();
  set_switch(store, kHintsOff, !switch_on(store, kHintsOff));
  show();
}

void HintSwitch::show() {
  // The stored switch has the opposite sense to the label: true means no hints.
  const bool off = switch_on(world().service<lp::Store>(), kHintsOff);
  Label->text = off ? "Instructor hints: off" : "Instructor hints: on";
}

}  // namespace lplate
