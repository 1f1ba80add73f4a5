#include "frontend/frontend_classes.h"

#include "frontend/carry_over_probe.h"
#include "frontend/main_menu_controller.h"
#include "frontend/scene_load.h"
#include "frontend/splash.h"
#include "platform/engine/registry.h"

namespace lplate {

void register_frontend(lp::Registry& registry) {
  registry.add<Splash>();
  registry.add<SceneLoad>();
  registry.add<MainMenuController>();
  registry.add<CarryOverProbe>();
}

}  // namespace lplate
