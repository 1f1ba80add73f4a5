#include "frontend/frontend_classes.h"

#include "frontend/scene_load.h"
#include "frontend/splash.h"
#include "platform/engine/registry.h"

namespace lplate {

void register_frontend(lp::Registry& registry) {
  registry.add<Splash>();
  registry.add<SceneLoad>();
}

}  // namespace lplate
