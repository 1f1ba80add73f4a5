/*
 * Copies each level button's interactable flag onto its padlock and tap area every frame, so no
 * record of open levels is kept here. A tap on a covered button writes the hint and starts the
 * timer that hides it.
 */
#include "frontend/map_locks.h"

#include "platform/engine/fault.h"

namespace lplate {

void MapLocks::describe(lp::ClassBuilder<MapLocks>& c) {
  c.field("Buttons", &MapLocks::Buttons);
  c.field("Padlocks", &MapLocks::Padlocks);
  c.field("Taps", &MapLocks::Taps);
  c.field("Message", &MapLocks::Message);
  c.field("MessageText", &MapLocks::MessageText);
  c.field("Unit", &MapLocks::Unit);
  c.op("Locked", &MapLocks::Locked);
}

void MapLocks::update() {
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    const lp::Button* button = Buttons[i]->get_component<lp::Button>();
    if (!button) lp::raise_fault("level button " + Buttons[i]->path() + " has no Button");
    const bool locked = !button->interactable;
    // Padlocks and Taps may each be shorter than Buttons; buttons past their end go without.
    if (i < Padlocks.size()) Padlocks[i]->set_active(locked);
    if (i < Taps.size()) Taps[i]->set_active(locked);
  }
}

void MapLocks::Locked(int level) {
  // Level 1 is never locked: the scene opens it.
  if (level < 2) return;
  MessageText->text = "Win " + Unit + " " + std::to_string(level - 1) + " to unlock";
  Message->set_active(true);
  // A timer left from an earlier tap would hide the new hint too soon.
  stop_sequence("HideMessage");
  start_sequence(hide_message(), "HideMessage");
}

lp::Sequence MapLocks::hide_message() {
  co_await lp::Wait{kShown};
  Message->set_active(false);
}

}  // namespace lplate
