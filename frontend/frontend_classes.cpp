/*
 * Hands the menu's component classes to the registry passed in, one add per class, and keeps no
 * state of its own. Classes such as HintSwitch carry their scene-file name in kClassName and bind
 * their fields in describe(), so an entry here gives just the type.
 */
#include "frontend/frontend_classes.h"

#include "frontend/carry_over_probe.h"
#include "frontend/characterselection.h"
#include "frontend/chosen_car.h"
#include "frontend/hint_switch.h"
#include "frontend/level_stars.h"
#include "frontend/licence_card.h"
#include "frontend/loading_panel.h"
#include "frontend/lock_system.h"
#include "frontend/main_menu_controller.h"
#include "frontend/map_locks.h"
#include "frontend/menu_scene_controller.h"
#include "frontend/player_selection.h"
#include "frontend/scene_load.h"
#include "frontend/splash.h"
#include "platform/engine/registry.h"

namespace lplate {

void register_frontend(lp::Registry& registry) {
  registry.add<Splash>();
  registry.add<SceneLoad>();
  registry.add<MainMenuController>();
  registry.add<CarryOverProbe>();
  registry.add<playerSelection>();
  registry.add<Characterselection>();
  registry.add<LockSystem>();
  registry.add<LoadingPanel>();
  registry.add<MenuSceneController>();
  registry.add<LevelStars>();
  registry.add<LicenceCard>();
  registry.add<HintSwitch>();
  registry.add<MapLocks>();
  registry.add<ChosenCar>();
}

}  // namespace lplate
