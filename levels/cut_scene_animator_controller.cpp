/*
 * Plays the cutscene's operations and closes it. The LoadScene operations switch cameras and start
 * the player's tween; Signal, WalkCitizen, Brake and Indicator switch on props, and these four and
 * LoadScene3 go on to end_cutscene. The closing sequence shows the statement and the level's
 * signal, waits, then asks CutSceneController to close the scene and shows the engine button. By
 * then CutSceneController and GamePlayController must have set their Instance.
 */
#include "levels/cut_scene_animator_controller.h"

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "levels/cut_scene_controller.h"
#include "levels/game_play_controller.h"
#include "levels/move_path_script.h"
#include "platform/engine/world.h"
#include "platform/media/animator.h"
#include "platform/media/tween.h"

namespace lplate {

std::shared_ptr<CutSceneAnimatorController> CutSceneAnimatorController::Instance;

namespace {

// The cutscene root whose walkers WalkCitizen starts, whichever level plays.
constexpr int kWalkersScene = 3;

GamePlayController& game() {
  return class_ref(GamePlayController::Instance, "GamePlayController.Instance");
}

CutSceneController& cutscenes() {
  return class_ref(CutSceneController::Instance, "CutSceneController.Instance");
}

void walk(lp::Object& walker) {
  auto* a = walker.get_component<lp::Animator>();
  if (!a) lp::raise_fault(walker.path() + " has no Animator");
  a->Play("Walk");
}

}  // namespace

void CutSceneAnimatorController::describe(lp::ClassBuilder<CutSceneAnimatorController>& c) {
  c.instance(&CutSceneAnimatorController::Instance);
  c.field("RccCamera", &CutSceneAnimatorController::RccCamera);
  c.field("Cam1", &CutSceneAnimatorController::Cam1);
  c.field("Cam2", &CutSceneAnimatorController::Cam2);
  c.field("Player", &CutSceneAnimatorController::Player);
  c.op("LoadScene", &CutSceneAnimatorController::LoadScene);
  c.op("LoadScene2", &CutSceneAnimatorController::LoadScene2);
  c.op("LoadScene3", &CutSceneAnimatorController::LoadScene3);
  c.op("LoadScene4", &CutSceneAnimatorController::LoadScene4);
  c.op("LoadScene5", &CutSceneAnimatorController::LoadScene5);
  c.op("Signal", &CutSceneAnimatorController::Signal);
  c.op("WalkCitizen", &CutSceneAnimatorController::WalkCitizen);
  c.op("Brake", &CutSceneAnimatorController::Brake);
  c.op("Indicator", &CutSceneAnimatorController::Indicator);
}

void CutSceneAnimatorController::start() {
  Instance = shared_self(*this);
  // This class does not turn it on again; CutSceneController::close_scene activates the RccCamera
  // that GamePlayController holds.
  RccCamera->set_active(false);
}

void CutSceneAnimatorController::start_car() {
  // Cam2 goes on before Cam1 goes off, so at no point are both off. A Player without a Tween
  // faults only after the cameras have switched.
  Cam2->set_active(true);
  Player->set_active(true);
  Cam1->set_active(false);
  auto* tween = Player->get_component<lp::Tween>();
  if (!tween) lp::raise_fault("Player " + Player->path() + " has no Tween");
  tween->Play();
}

void CutSceneAnimatorController::LoadScene() {
  start_car();
}
void CutSceneAnimatorController::LoadScene2() {
  start_car();
}
void CutSceneAnimatorController::LoadScene3() {
  start_car();
  // Starts the closing in the same call that starts the tween; it does not wait for the tween to
  // end.
  end_cutscene();
}
void CutSceneAnimatorController::LoadScene4() {
  start_car();
}
void CutSceneAnimatorController::LoadScene5() {
  start_car();
}

void CutSceneAnimatorController::Signal() {
  // The closing sequence switches the lights off again after its wait, so they show for about that
  // long.
  game().TrafficLights->set_active(true);
  end_cutscene();
}

void CutSceneAnimatorController::WalkCitizen() {
  lp::Object& root = *lp::at(cutscenes().Scenes, kWalkersScene);
  walk(*root.child(0));
  walk(*root.child(1));
  end_cutscene();
}

void CutSceneAnimatorController::Brake() {
  Player->child(0)->set_active(true);
  Player->child(1)->set_active(true);
  end_cutscene();
}

void CutSceneAnimatorController::Indicator() {
  Player->child(0)->set_active(true);
  end_cutscene();
}

void CutSceneAnimatorController::end_cutscene() {
  start_sequence(end_sequence(), "EndCutscene");
}

// Signals is indexed by level minus one: level 2 shows entry 1 and waits kStatementTime. Levels
// outside 2 to 5, level 1 among them, take the other branch, which also enables the path follower.
lp::Sequence CutSceneAnimatorController::end_sequence() {
  const int level = carry_over(world()).level();
  CutSceneController& c = cutscenes();
  if (level >= 2 && level <= 5) {
    log().info("Its Working");
    c.Statement->set_active(true);
    log().info("Its Working1122334455667");
    lp::at(c.Signals, level - 1)->set_active(true);
    co_await lp::Wait{kStatementTime};
  } else {
    log().info("Its Working123");
    c.Statement->set_active(true);
    log().info("Its Working1122334455667");
    lp::at(c.Signals, level - 1)->set_active(true);
    auto* follower = Player->get_component<MovePathScript>();
    if (!follower) lp::raise_fault("Player " + Player->path() + " has no MovePathScript");
    // Enabled before the wait, so the follower is already on while the statement shows.
    follower->set_enabled(true);
    co_await lp::Wait{kFirstStatementTime};
  }
  // Both controllers are fetched after the wait instead of reusing c, so nothing rests on a
  // reference taken before the sequence was suspended.
  GamePlayController& g = game();
  g.TrafficLights->set_active(false);
  CutSceneController& after = cutscenes();
  // Only starts a delayed close: the two lines below do not wait for the scene root to go off.
  after.DisableScene();
  after.Statement->set_active(false);
  g.EngineBtn->set_active(true);
}

}  // namespace lplate
