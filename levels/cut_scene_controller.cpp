/*
 * Opens the cutscene root of the current level at start and closes it when DisableScene is called;
 * Scenes is indexed by level minus one. The RccCamera of GamePlayController goes off after a wait
 * at the start and on again once the root is closed.
 */
#include "levels/cut_scene_controller.h"

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "levels/game_play_controller.h"
#include "levels/level_load.h"
#include "platform/engine/world.h"

namespace lplate {

std::shared_ptr<CutSceneController> CutSceneController::Instance;

namespace {

// The level whose close also opens the first child of its level root (the
// walkers' crossing of the driving part).
constexpr int kCrossingLevel = 4;

GamePlayController& game() {
  return class_ref(GamePlayController::Instance, "GamePlayController.Instance");
}

int level(const lp::World& world) {
  return carry_over(world).level();
}

}  // namespace

void CutSceneController::describe(lp::ClassBuilder<CutSceneController>& c) {
  c.instance(&CutSceneController::Instance);
  c.field("Scenes", &CutSceneController::Scenes);
  c.field("Statement", &CutSceneController::Statement);
  c.field("Signals", &CutSceneController::Signals);
  c.op("Enablscene", &CutSceneController::Enablscene);
  c.op("DisableScene", &CutSceneController::DisableScene);
}

void CutSceneController::start() {
  Instance = shared_self(*this);
  Enablscene();
  start_sequence(camera_hand_off(), "CameraHandOff");
}

lp::Sequence CutSceneController::camera_hand_off() {
  // The wait precedes the first use of game(), so this start does not need GamePlayController to
  // have set its Instance yet.
  co_await lp::Wait{kCameraHandOff};
  game().RccCamera->set_active(false);
}

void CutSceneController::Enablscene() {
  lp::at(Scenes, level(world()) - 1)->set_active(true);
}

void CutSceneController::DisableScene() {
  // The root closes after kCloseDelay, while on level 4 the crossing below opens within this call.
  start_sequence(close_scene(), "CloseScene");
  if (level(world()) == kCrossingLevel) {
    lp::at(class_ref(LevelLoad::Instance, "LevelLoad.Instance").levels, kCrossingLevel - 1)
        ->child(0)
        ->set_active(true);
  }
}

lp::Sequence CutSceneController::close_scene() {
  co_await lp::Wait{kCloseDelay};
  // The level is read after the wait, so the root closed is that of the level current then.
  lp::at(Scenes, level(world()) - 1)->set_active(false);
  game().RccCamera->set_active(true);
}

}  // namespace lplate
