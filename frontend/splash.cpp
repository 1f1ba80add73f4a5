/*
 * Starts a sequence that waits and then loads kMenuScene, so start itself does not block.
 */
#include "frontend/splash.h"

#include "core/scene_index.h"
#include "platform/engine/world.h"

namespace lplate {

void Splash::start() {
  start_sequence(ShowThenLoadMenu(), "ShowThenLoadMenu");
}

lp::Sequence Splash::ShowThenLoadMenu() {
  co_await lp::Wait{1.5};
  world().load_scene(kMenuScene);
}

}  // namespace lplate
