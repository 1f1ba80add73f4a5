/*
 * Finds the first active, enabled level controller and calls its pause or resume operation by
 * name. Panels are read through the registry's field getters, so this code needs no header of the
 * controllers. The search ends at that first controller, whether or not it takes the key.
 */
#include "platform/desktop/src/back_key.h"

#include <string_view>

#include "platform/engine/world.h"

namespace lp {

namespace {

struct LevelController {
  std::string_view class_name;
  std::string_view pause_op;
};
// The parking levels' controller and the traffic-school levels'.
constexpr LevelController kControllers[] = {{"GameManager", "PauseButton"},
                                            {"GamePlayController", "Pause"}};
// Panels that end a level: while one is up there is nothing to pause.
constexpr std::string_view kEndPanels[] = {"CompletePanel", "failPanel", "FailPanel"};

// A field that is missing, unreadable, empty or not an object reference counts as a panel that is
// down, so one list of names can serve both controllers.
bool panel_up(const ClassInfo& cls, const Component& c, std::string_view field) {
  const FieldInfo* f = cls.field(field);
  if (!f || !f->get) return false;
  const Value v = f->get(c);
  const ObjectRef* ref = v.as<ObjectRef>();
  const Object* o = ref ? ref->get() : nullptr;
  return o && o->active_in_hierarchy();
}

}  // namespace

bool press_back(World& world) {
  for (const LevelController& lc : kControllers) {
    const ClassInfo* cls = world.registry().find(lc.class_name);
    if (!cls) continue;
    for (Component* c : world.components_of(*cls)) {
      if (!c->is_active_and_enabled()) continue;
      for (std::string_view end : kEndPanels) {
        if (panel_up(*cls, *c, end)) return false;
      }
      // The panel's state picks the operation: up gives Resume, down gives PauseButton or Pause,
      // depending on the class.
      return world.call_op(*c, panel_up(*cls, *c, "PausePanel") ? "Resume" : lc.pause_op);
    }
  }
  return false;
}

}  // namespace lp
