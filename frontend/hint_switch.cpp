#include "frontend/hint_switch.h"

#include "core/store_keys.h"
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
  store.set_int(kHintsOffKey, store.get_int(kHintsOffKey) == 1 ? 0 : 1);
  show();
}

void HintSwitch::show() {
  const bool off = world().service<lp::Store>().get_int(kHintsOffKey) == 1;
  Label->text = off ? "Instructor hints: off" : "Instructor hints: on";
}

}  // namespace lplate
