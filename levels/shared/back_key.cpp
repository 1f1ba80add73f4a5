#include "levels/shared/back_key.h"

#include <initializer_list>
#include <memory>

#include "levels/parking/game_manager.h"
#include "levels/traffic/game_play_controller.h"
#include "platform/engine/world.h"

namespace lplate {

namespace {

bool up(const lp::ObjectRef& panel) {
  const lp::Object* o = panel.get();
  return o && o->active_in_hierarchy();
}

// The level controller of the running level, if it takes input now.
template <class T>
T* running(const std::shared_ptr<T>& ref) {
  return ref && ref->alive() && ref->is_active_and_enabled() ? ref.get() : nullptr;
}

// Pauses, or (with `toggle`) resumes while the pause panel is up; nothing
// once one of the panels that end a level is up.
template <class T>
bool back_in(lp::World& world, T& level, std::initializer_list<const lp::ObjectRef*> end_panels,
             const char* pause_name, void (T::*pause)(), bool toggle) {
  for (const lp::ObjectRef* panel : end_panels) {
    if (up(*panel)) return false;
  }
  if (up(level.PausePanel)) {
    return toggle && world.guarded(level, "Resume", [&] { level.Resume(); });
  }
  return world.guarded(level, pause_name, [&] { (level.*pause)(); });
}

// The running level's pause, whichever mode it is: the player's own (the
// back key, which toggles) or the one the app opens on leaving.
bool pause_level(lp::World& world, bool leaving) {
  const bool toggle = !leaving;
  if (GameManager* parking = running(GameManager::Intance)) {
    return back_in(world, *parking, {&parking->CompletePanel, &parking->failPanel},
                   leaving ? "pause_for_leave" : "PauseButton",
                   leaving ? &GameManager::pause_for_leave : &GameManager::PauseButton, toggle);
  }
  if (GamePlayController* traffic = running(GamePlayController::Instance)) {
    return back_in(world, *traffic, {&traffic->CompletePanel, &traffic->FailPanel},
                   leaving ? "pause_for_leave" : "Pause",
                   leaving ? &GamePlayController::pause_for_leave : &GamePlayController::Pause,
                   toggle);
  }
  return false;
}

}  // namespace

bool press_back(lp::World& world) {
  return pause_level(world, /*leaving=*/false);
}

bool pause_on_leave(lp::World& world) {
  return pause_level(world, /*leaving=*/true);
}

}  // namespace lplate
