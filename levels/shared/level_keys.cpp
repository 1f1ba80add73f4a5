/*
 * Passes a key action on to the matching GameManager method, wrapped in the world's guard, once
 * the checks on the level and its controls pass.
 */
#include "levels/shared/level_keys.h"

#include "levels/parking/game_manager.h"
#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"

namespace lplate {

bool press_level_key(lp::World& world, lp::InputAction action) {
  GameManager* level = GameManager::Intance.get();
  // Intance is a shared pointer, so it can still hold a component that is no longer alive.
  if (!level || !level->alive() || !level->is_active_and_enabled()) return false;
  const lp::Driving* driving = world.find_service<lp::Driving>();
  if (!driving || !driving->controls_shown()) return false;
  switch (action) {
    case lp::InputAction::kHorn:
      return world.guarded(*level, "Horn", [&] { level->Horn(); });
    case lp::InputAction::kLights:
      return world.guarded(*level, "HeadlightPng", [&] { level->HeadlightPng(); });
    case lp::InputAction::kRespawn:
      return world.guarded(*level, "RespawnBtn", [&] { level->RespawnBtn(); });
    default:
      return false;
  }
}

}  // namespace lplate
