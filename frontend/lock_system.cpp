/*
 * Opens the buttons of two level maps from two stored counts, read once in start. Each count is
 * clamped to its map's number of buttons, and a loop then enables that many and stops their slots'
 * animations. Only after the loop is the newest level's animation switched on. A level without its
 * Button, or a slot without its Tween, raises a fault that names the object.
 */
#include "frontend/lock_system.h"

#include <algorithm>

#include "core/store_keys.h"
#include "platform/engine/world.h"
#include "platform/media/tween.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"

namespace lplate {

namespace {

lp::Button& button_of(const lp::ObjectRef& level) {
  lp::Button* b = level->get_component<lp::Button>();
  if (!b) lp::raise_fault("level button " + level->path() + " has no Button");
  return *b;
}

// The animation of a level button's slot.
lp::Tween& animation_of(const lp::ObjectRef& level) {
  const lp::ObjectRef slot = level->parent();
  lp::Tween* t = slot->get_component<lp::Tween>();
  if (!t) lp::raise_fault("level slot " + slot->path() + " has no Tween");
  return *t;
}

// How many buttons a stored count opens: none for 0 (or less), all of them
// for a count beyond the map.
int opened(int stored, std::size_t buttons) {
  // For a map of 10 buttons, -1 gives 0, 4 stays 4 and 12 gives 10.
  return std::clamp(stored, 0, static_cast<int>(buttons));
}

}  // namespace

void LockSystem::describe(lp::ClassBuilder<LockSystem>& c) {
  c.field("LevelButton", &LockSystem::LevelButton);
  c.field("PNGs", &LockSystem::PNGs);
  c.field("level2Btn", &LockSystem::level2Btn);
  c.field("a", &LockSystem::a);
  c.field("b", &LockSystem::b);
}

void LockSystem::start() {
  const lp::Store& store = world().service<lp::Store>();
  a = store.get_int(kLevelsKey);
  b = store.get_int(kLevels2Key);
  open_parking_map(opened(a, LevelButton.size()));
  open_traffic_school_map(opened(b, level2Btn.size()));
}

void LockSystem::open_parking_map(int count) {
  for (int i = 0; i < count; ++i) {
    const lp::ObjectRef& level = lp::at(LevelButton, i);
    button_of(level).interactable = true;
    animation_of(level).set_enabled(false);
    // The count was clamped to LevelButton alone, so PNGs needs an entry for each button opened
    // here.
    lp::at(PNGs, i)->set_active(true);
  }
  // Has to follow the loop, which turns this slot off too: with a count of 4, index 3 animates.
  // The check keeps a count of 0 from asking for index -1.
  if (count >= 1) animation_of(lp::at(LevelButton, count - 1)).set_enabled(true);
}

void LockSystem::open_traffic_school_map(int count) {
  for (int i = 0; i < count; ++i) {
    const lp::ObjectRef& level = lp::at(level2Btn, i);
    animation_of(level).set_enabled(false);
    button_of(level).interactable = true;
    // The mark is found by position, so it must stay the button's first child.
    level->child(0)->set_active(true);
  }
  if (count >= 1) animation_of(lp::at(level2Btn, count - 1)).set_enabled(true);
}

}  // namespace lplate
