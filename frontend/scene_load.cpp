/*
 * Requests kMenuScene directly in the start step, with no wait before it.
 */
#include "frontend/scene_load.h"

#include "core/scene_index.h"
#include "platform/engine/world.h"

namespace lplate {

void SceneLoad::start() {
  world().load_scene(kMenuScene);
}

}  // namespace lplate
