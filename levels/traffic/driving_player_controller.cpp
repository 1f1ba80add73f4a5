#include "levels/traffic/driving_player_controller.h"

#include <glm/geometric.hpp>
#include <string>

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "core/coins.h"
#include "core/unlock_rule.h"
#include "levels/shared/level_hold.h"
#include "levels/shared/trigger_tags.h"
#include "levels/traffic/coin_particles.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/hazard.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/media/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/store.h"
#include "platform/vehicle/driving.h"

namespace lplate {

std::shared_ptr<DrivingPlayerController> DrivingPlayerController::Instance;

namespace {

// Waits of the rules, seconds of game time.
constexpr double kDeathDelay = 3.0;
constexpr double kMessageTime = 2.5;   // turn and double-line messages
constexpr double kBurstToCoins = 0.5;  // from the coin burst to the counter
constexpr double kStopHold = 1.5;      // stop-line message after the reward / on leaving
constexpr double kSignalHold = 2.0;    // traffic-light message after the reward
constexpr double kFinishSettle = 1.0;  // from the snap to the celebration
constexpr double kFinishPanel = 4.5;   // from the celebration to the complete panel
constexpr double kCheckEffect = 2.0;

// The tests of the enter check, in order; a branch that waits resumes at the next.
enum Stage { kDeathTest, kTurnTest, kZebraTest, kFinishTest, kLineTest, kCheckTest };

lp::Animator& animator_on(lp::Object& o) {
  auto* a = o.get_component<lp::Animator>();
  if (!a) lp::raise_fault(o.path() + " has no Animator");
  return *a;
}

CoinParticles& coins() {
  return class_ref(CoinParticles::Instance, "CoinParticles.Instance");
}

}  // namespace

void DrivingPlayerController::describe(lp::ClassBuilder<DrivingPlayerController>& c) {
  c.instance(&DrivingPlayerController::Instance);
  c.field("FinishCam", &DrivingPlayerController::FinishCam);
  c.field("HeadLights", &DrivingPlayerController::HeadLights);
  c.field("DancingObj", &DrivingPlayerController::DancingObj);
}

void DrivingPlayerController::start() {
  Instance = shared_self(*this);
}

void DrivingPlayerController::on_trigger_enter(lp::ObjectRef other) {
  start_sequence(enter_check(other), "EnterCheck");
}

void DrivingPlayerController::on_trigger_stay(lp::ObjectRef other) {
  start_sequence(stay_check(other), "StayCheck");
}

void DrivingPlayerController::on_trigger_exit(lp::ObjectRef other) {
  start_sequence(leave_check(other), "LeaveCheck");
}

GamePlayController& DrivingPlayerController::game() const {
  return class_ref(GamePlayController::Instance, "GamePlayController.Instance");
}

void DrivingPlayerController::rule_notice() {
  GamePlayController& g = game();
  g.stamentWaning->set_active(true);
  lp::at(g.Signals, carry_over(world()).level() - 1)->set_active(true);
}

void DrivingPlayerController::message(std::string_view text) {
  game().Instructiontxt->text = std::string(text);
}

void DrivingPlayerController::coin_burst() {
  coins().CoinParticle->play();
}

void DrivingPlayerController::add_reward() {
  CoinParticles& c = coins();
  c.CoinValue = coins_after(c.CoinValue, kRuleReward);
  c.Coins->text = std::to_string(c.CoinValue);
}

lp::Sequence DrivingPlayerController::enter_check(lp::ObjectRef volume) {
  int stage = kDeathTest;
  for (;;) {
    const std::string tag = volume->tag();
    if (stage <= kDeathTest && tag == trigger_tag::kDeath) {
      // The level is failed from the contact; the panel follows after as much
      // unpaused time.
      game().hold_car();
      const std::string reason = Hazard::reason_of(*volume);
      game().lose(reason);
      animator_on(*volume).Play("Death");
      CourseWait wait(game().course_time());
      wait.add(kDeathDelay);
      while (!wait.over(game().course_time())) co_await lp::NextFrame{};
      game().fail_because(reason);
      stage = kTurnTest;
    } else if (stage <= kTurnTest && tag == trigger_tag::kTurn) {
      rule_notice();
      if (world().service<lp::Driving>().indicator() == lp::Indicator::kLeft) {
        world().service<lp::Device>().vibrate();
        message(kTurnFollowed);
        co_await lp::Wait{kMessageTime};
        game().Instructiontxt.object()->set_active(false);
        coin_burst();
        co_await lp::Wait{kBurstToCoins};
        add_reward();
      } else {
        message(kTurnNotFollowed);
        co_await lp::Wait{kMessageTime};
        game().stamentWaning->set_active(false);
      }
      stage = kZebraTest;
    } else if (stage <= kZebraTest && tag == trigger_tag::kZebra) {
      volume->set_tag(std::string(lp::kUntagged));
      animator_on(*volume->child(0)).Play("Walk");
      animator_on(*volume->child(1)).Play("Walk");
      stage = kFinishTest;  // no wait: the next test sees "Untagged"
    } else if (stage <= kFinishTest && tag == trigger_tag::kFinish && game().reach_finish()) {
      lp::Object& pose = *volume->child(0);
      owner().set_position(pose.position());
      owner().set_rotation(pose.rotation());
      game().hold_car();
      // Behind the pause panel the finish stands still where it is.
      CourseWait wait(game().course_time());
      wait.add(kFinishSettle);
      while (!wait.over(game().course_time())) co_await lp::NextFrame{};
      GamePlayController& g = game();
      DancingObj->set_active(true);
      g.FinishMusic->set_active(true);
      g.Controlls->set_active(false);
      g.GPMusic->set_active(false);
      volume->set_active(false);
      FinishCam->set_active(true);
      // The level's unlock goes with its reward; the complete panel's own
      // unlock later finds it done.
      complete_level(world().service<lp::Store>(), kModeTwoUnlock, carry_over(world()).level(),
                     kFinishReward);
      wait.add(kFinishPanel);
      while (!wait.over(game().course_time())) co_await lp::NextFrame{};
      game().Finish();
      stage = kLineTest;
    } else if (stage <= kLineTest && tag == trigger_tag::kLine) {
      rule_notice();
      message(kDoubleLine);
      co_await lp::Wait{kMessageTime};
      game().stamentWaning->set_active(false);
      stage = kCheckTest;
    } else if (stage <= kCheckTest && tag == trigger_tag::kCheck) {
      GamePlayController& g = game();
      g.CheckSound->Play();
      volume->set_active(false);
      g.CheckParticle->set_active(true);
      co_await lp::Wait{kCheckEffect};
      game().CheckParticle->set_active(false);
      co_return;
    } else {
      co_return;
    }
  }
}

bool DrivingPlayerController::stopped_at_line() const {
  const lp::Driving& driving = world().service<lp::Driving>();
  const bool held = driving.brake_input() == 1.0f || driving.handbrake_input() == 1.0f;
  if (!held) return false;
  auto* body = owner().get_component<lp::Rigidbody>();
  if (!body) lp::raise_fault(owner().path() + " has no Rigidbody");
  return glm::length(body->velocity()) < kStoppedSpeed;
}

lp::Sequence DrivingPlayerController::stay_check(lp::ObjectRef volume) {
  if (volume->compare_tag(trigger_tag::kBreak) && stopped_at_line()) {
    volume->set_active(false);
    rule_notice();
    message(kStopFollowed);
    coin_burst();
    co_await lp::Wait{kBurstToCoins};
    add_reward();
    co_await lp::Wait{kStopHold};
    game().stamentWaning->set_active(false);
  }
  if (volume->compare_tag(trigger_tag::kSignal)) game().TrafficLights->set_active(true);
}

lp::Sequence DrivingPlayerController::leave_check(lp::ObjectRef volume) {
  if (volume->compare_tag(trigger_tag::kBreak)) {
    volume->set_active(false);
    rule_notice();
    message(kStopNotFollowed);
    co_await lp::Wait{kStopHold};
    game().stamentWaning->set_active(false);
  }
  if (volume->compare_tag(trigger_tag::kLine)) game().Instructiontxt.object()->set_active(false);
  if (volume->compare_tag(trigger_tag::kSignal)) {
    game().TrafficLights->set_active(false);
    rule_notice();
    message(kSignalFollowed);
    coin_burst();
    co_await lp::Wait{kBurstToCoins};
    add_reward();
    co_await lp::Wait{kSignalHold};
    game().stamentWaning->set_active(false);
  }
}

}  // namespace lplate
