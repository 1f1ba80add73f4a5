#include "levels/parking/player_controller.h"

#include "core/class_ref.h"
#include "levels/parking/game_manager.h"
#include "levels/parking/hit_counter.h"
#include "levels/shared/level_hold.h"
#include "levels/shared/trigger_shape.h"
#include "levels/shared/trigger_tags.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/media/animator.h"
#include "platform/media/particle_burst.h"

namespace lplate {

namespace {

GameManager& manager() {
  return class_ref(GameManager::Intance, "GameManager.Intance");
}

// The barrier's lift, on the animation controller of the arm.
void play_arm_up(lp::Object& arm) {
  auto* animator = arm.get_component<lp::Animator>();
  if (!animator) lp::raise_fault(arm.path() + " has no Animator");
  animator->Play("ArmUp");
}

}  // namespace

std::shared_ptr<PlayerController> PlayerController::Intance;

void PlayerController::describe(lp::ClassBuilder<PlayerController>& c) {
  c.instance(&PlayerController::Intance);
  c.field("Particles", &PlayerController::Particles);
  c.field("FinishOrbatCam", &PlayerController::FinishOrbatCam);
  c.field("Emojies", &PlayerController::Emojies);
  c.field("Finish", &PlayerController::Finish);
  c.field("Count", &PlayerController::Count);
  c.field("ArmLo", &PlayerController::ArmLo);
}

void PlayerController::start() {
  Intance = shared_self(*this);
}

void PlayerController::on_trigger_enter(lp::ObjectRef other) {
  start_sequence(finish_sequence(other), "Finish");
}

// Through the controller, which keeps the car frozen behind the pause panel.
void PlayerController::set_frozen(bool frozen) {
  manager().hold_car(frozen);
}

// Every test reads the volume's tag as it is at that moment, so after a wait
// a later test matches only if the tag changed meanwhile (a hit volume
// retagged, an arrow volume turned into a barrier by the scene).
lp::Sequence PlayerController::finish_sequence(lp::ObjectRef volume) {
  // A level that failed has no finish.
  if (volume->compare_tag(trigger_tag::kFinish) && manager().reach_finish()) {
    for (int i = 0; i < kFinishDecorations; ++i) lp::at(Finish, i)->set_active(true);
    GameManager& gm = manager();
    gm.Finishmusic->set_active(true);
    gm.GameMusic->Stop();
    gm.show_controls(false);
    gm.RccCamere->set_active(false);
    Particles->set_active(true);
    FinishOrbatCam->set_active(true);
    set_frozen(true);
    // Behind the pause panel the finish stands still where it is.
    CourseWait wait(gm.course_time());
    wait.add(kFinishSettle);
    while (!wait.over(manager().course_time())) co_await lp::NextFrame{};
    lp::ObjectRef gate = volume->child(0);
    gate->child(0)->set_active(false);
    gate->child(1)->set_active(false);
    set_frozen(false);
    wait.add(kFinishRelease);
    while (!wait.over(manager().course_time())) co_await lp::NextFrame{};
    set_frozen(true);
    wait.add(kFinishHold);
    while (!wait.over(manager().course_time())) co_await lp::NextFrame{};
    manager().Complete();
    Particles->set_active(false);
    for (int i = 0; i < kFinishDecorations; ++i) lp::at(Finish, i)->set_active(false);
  }
  if (volume->compare_tag(trigger_tag::kHit)) {
    lp::ObjectRef emoji = lp::at(Emojies, 0);
    auto* burst = emoji->get_component<lp::ParticleBurst>();
    if (!burst) lp::raise_fault(emoji->path() + " has no ParticleBurst");
    burst->play();
    manager().hitt->Play();
    volume->set_tag(std::string(lp::kUntagged));  // each obstacle counts once
    ++HitCounter::ScoreValue;
    manager().record_hit(HitCounter::ScoreValue);
    // The third hit fails the level at once; its panel follows, after as much
    // unpaused time. A hit after the finish contact is only a hit.
    if (HitCounter::ScoreValue >= kHitsToFail && manager().lose(GameManager::kThreeHits)) {
      CourseWait wait(manager().course_time());
      wait.add(kFailDelay);
      while (!wait.over(manager().course_time())) co_await lp::NextFrame{};
      manager().fail_because(GameManager::kThreeHits);
    }
  }
  if (volume->compare_tag(trigger_tag::kArrow)) switch_off_trigger(*volume);
  if (volume->compare_tag(trigger_tag::kAim)) {
    set_frozen(true);
    manager().show_controls(false);
    switch_off_trigger(*volume);
    play_arm_up(*ArmLo);
    co_await lp::Wait{kBarrierHold};
    set_frozen(false);
    manager().show_controls(true);
  }
}

}  // namespace lplate
