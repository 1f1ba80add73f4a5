#include "levels/traffic/driving_player_controller.h"

#include <glm/geometric.hpp>
#include <string>

#include "core/carry_over.h"
#include "core/class_ref.h"
#include "core/coins.h"
#include "core/level_stars.h"
#include "core/licence_record.h"
#include "core/unlock_rule.h"
#include "levels/shared/level_hold.h"
#include "levels/shared/trigger_tags.h"
#include "levels/traffic/coin_particles.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/hazard.h"
#include "levels/traffic/level_load.h"
#include "levels/traffic/signal_approach.h"
#include "levels/traffic/speed_limit.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/media/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"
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
constexpr float kKmhPerMs = 3.6f;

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
  record_.begin(world());
}

void DrivingPlayerController::on_destroy() {
  // Home, Restart, Next or the app's end: a level still open is left.
  end_level(Outcome::kLeft);
}

void DrivingPlayerController::end_level(Outcome outcome) {
  if (!record_.begun() || record_.ended()) return;
  const int level = carry_over(world()).level();
  // The licence card's counts: every fault of the drive, and a pass without
  // a serious or dangerous one.
  std::vector<std::string> faults;
  bool clean = outcome == Outcome::kCompleted;
  for (const RuleCheck& c : record_.checks()) {
    if (c.followed) continue;
    faults.push_back(c.rule);
    clean = clean && c.severity == Severity::kMinor;
  }
  record_lesson_faults(world().service<lp::Store>(), level, faults, clean);
  const int stars = outcome == Outcome::kCompleted ? stars_for_score(score()) : 0;
  record_.end(world(), level, outcome, score(), stars);
}

RuleCheck& DrivingPlayerController::record(const RuleKind& kind, bool followed,
                                           std::string_view text, int coins) {
  return record_.add(world(), std::string(kind.id), followed, kind.fault, std::string(text), coins);
}

void DrivingPlayerController::on_trigger_enter(lp::ObjectRef other) {
  if (auto* approach = other->get_component<SignalApproach>()) approach->arrive();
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

void DrivingPlayerController::rule_notice(const RuleKind* kind) {
  GamePlayController& g = game();
  g.stamentWaning->set_active(true);
  // The card shows the sign of the rule it speaks of, and no other.
  for (const lp::ObjectRef& sign : g.Signals) {
    const auto* image = sign->get_component<lp::Image>();
    sign->set_active(kind && image && image->sprite.name == kind->sign);
  }
}

RuleCheck& DrivingPlayerController::tell_fault(const RuleKind& kind, std::string_view text,
                                               std::optional<Measure> measure) {
  rule_notice(&kind);
  message(text);
  RuleCheck& c = record(kind, false, text);
  if (measure) {
    c.measured = measure->measured;
    c.limit = measure->limit;
    c.unit = std::string(measure->unit);
  }
  return c;
}

lp::Sequence DrivingPlayerController::hide_notice_after(double seconds) {
  co_await lp::Wait{seconds};
  game().stamentWaning->set_active(false);
}

float DrivingPlayerController::speed_kmh() const {
  auto* body = owner().get_component<lp::Rigidbody>();
  if (!body) lp::raise_fault(owner().path() + " has no Rigidbody");
  return glm::length(body->velocity()) * kKmhPerMs;
}

void DrivingPlayerController::fixed_update() {
  if (record_.begun()) judge_speed();
}

void DrivingPlayerController::judge_speed() {
  const auto& game_ref = GamePlayController::Instance;
  const auto& load = LevelLoad::Instance;
  if (!game_ref || !game_ref->alive() || !game_ref->in_play() || !load || !load->alive()) return;
  const int level = carry_over(world()).level();
  if (level < 1 || level > static_cast<int>(load->levels.size())) return;
  const lp::ObjectRef& root = load->levels[static_cast<std::size_t>(level - 1)];
  const SpeedLimit* limit = root ? root->get_component<SpeedLimit>() : nullptr;
  if (!limit) return;
  const float kmh = speed_kmh();
  if (kmh <= limit->limit) {
    over_for_ = 0.0;
    over_counted_ = serious_counted_ = false;
    return;
  }
  over_for_ += lp::to_seconds(lp::kFixedStep);
  const bool serious = kmh > limit->serious && !serious_counted_;
  if (!serious && (over_counted_ || over_for_ <= limit->grace)) return;
  // Each time over counts once; going on above the serious limit upgrades it once.
  over_counted_ = true;
  serious_counted_ = serious_counted_ || serious;
  const std::string text = fault_text::speed(
      kmh, limit->limit, serious ? std::optional<double>(limit->serious) : std::nullopt);
  RuleCheck& c = tell_fault(rule::kSpeedLimit, text,
                            Measure{kmh, serious ? limit->serious : limit->limit, "km/h"});
  if (serious) c.severity = Severity::kSerious;
  start_sequence(hide_notice_after(kFaultShown), "SpeedFault");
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
  record_.paid(kRuleReward);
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
      if (game().in_play()) {
        record_.hit();
        const RuleKind* kind = rule_by_id(Hazard::rule_of(*volume));
        RuleCheck& c = record(kind ? *kind : rule::kHit, false, reason);
        c.severity = Severity::kDangerous;
      }
      game().lose(reason);
      animator_on(*volume).Play("Death");
      CourseWait wait(game().course_time());
      wait.add(kDeathDelay);
      while (!wait.over(game().course_time())) co_await lp::NextFrame{};
      game().fail_because(reason);
      stage = kTurnTest;
    } else if (stage <= kTurnTest && tag == trigger_tag::kTurn) {
      const lp::Indicator indicator = world().service<lp::Driving>().indicator();
      if (indicator == lp::Indicator::kLeft) {
        rule_notice(&rule::kLeftTurn);
        world().service<lp::Device>().vibrate();
        message(kTurnFollowed);
        record(rule::kLeftTurn, true, kTurnFollowed, kRuleReward);
        co_await lp::Wait{kMessageTime};
        game().Instructiontxt.object()->set_active(false);
        coin_burst();
        co_await lp::Wait{kBurstToCoins};
        add_reward();
      } else {
        tell_fault(rule::kLeftTurn, fault_text::left_turn(static_cast<int>(indicator)));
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
      // The level's unlock goes with its reward and its best score and
      // stars, in one batch; the complete panel's own unlock later finds it done.
      {
        lp::Store& store = world().service<lp::Store>();
        const int level = carry_over(world()).level();
        lp::Store::Batch batch(store);
        complete_level(store, class_ref(LevelLoad::Instance, "LevelLoad.Instance").unlock(), level,
                       kFinishReward);
        store_best_lesson(store, level, score(), stars_for_score(score()));
        batch.commit();
      }
      record_.paid(kFinishReward);
      end_level(Outcome::kCompleted);
      wait.add(kFinishPanel);
      while (!wait.over(game().course_time())) co_await lp::NextFrame{};
      game().Finish();
      stage = kLineTest;
    } else if (stage <= kLineTest && tag == trigger_tag::kLine) {
      tell_fault(rule::kDoubleLine, fault_text::double_line());
      co_await lp::Wait{kMessageTime};
      game().stamentWaning->set_active(false);
      stage = kCheckTest;
    } else if (stage <= kCheckTest && tag == trigger_tag::kCheck) {
      GamePlayController& g = game();
      g.CheckSound->Play();
      record_.paid(CoinParticles::kCheckpointCoins);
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
  return held && speed_kmh() < kStoppedKmh;
}

lp::Sequence DrivingPlayerController::stay_check(lp::ObjectRef volume) {
  if (volume->compare_tag(trigger_tag::kBreak)) {
    auto [it, fresh] = slowest_.try_emplace(volume.id(), speed_kmh());
    if (!fresh) it->second = std::min(it->second, speed_kmh());
  }
  if (volume->compare_tag(trigger_tag::kSignal)) {
    if (auto* approach = volume->get_component<SignalApproach>())
      approach->watch(owner().position());
  }
  if (volume->compare_tag(trigger_tag::kBreak) && stopped_at_line()) {
    volume->set_active(false);
    slowest_.erase(volume.id());
    rule_notice(&rule::kStopLine);
    message(kStopFollowed);
    record(rule::kStopLine, true, kStopFollowed, kRuleReward);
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
    // The slowest the car went while on the line; put down and taken away
    // between two steps, it is as fast as it is now.
    const auto seen = slowest_.find(volume.id());
    const float slowest = seen != slowest_.end() ? seen->second : speed_kmh();
    if (seen != slowest_.end()) slowest_.erase(seen);
    tell_fault(rule::kStopLine, fault_text::stop_line(slowest, kStoppedKmh),
               Measure{slowest, kStoppedKmh, "km/h"});
    co_await lp::Wait{kStopHold};
    game().stamentWaning->set_active(false);
  }
  if (volume->compare_tag(trigger_tag::kLine)) game().Instructiontxt.object()->set_active(false);
  if (volume->compare_tag(trigger_tag::kSignal)) {
    game().TrafficLights->set_active(false);
    auto* approach = volume->get_component<SignalApproach>();
    if (!approach) lp::raise_fault(volume->path() + " has no SignalApproach");
    // Judged on the lamp the car's head showed as it crossed the stop line;
    // a car that turned back before the line crossed nothing.
    const std::optional<SignalApproach::Crossing> crossing = approach->watch(owner().position());
    approach->arrive();
    if (!crossing) co_return;
    if (crossing->lamp == TrafficLightCycle::Lamp::kRed) {
      tell_fault(rule::kRedLight, fault_text::red_light(crossing->lamp_on_for),
                 Measure{crossing->lamp_on_for, 0.0, "s"});
      co_await lp::Wait{kFaultShown};
      game().stamentWaning->set_active(false);
      co_return;
    }
    rule_notice(&rule::kRedLight);
    message(kSignalFollowed);
    record(rule::kRedLight, true, kSignalFollowed, kRuleReward);
    coin_burst();
    co_await lp::Wait{kBurstToCoins};
    add_reward();
    co_await lp::Wait{kSignalHold};
    game().stamentWaning->set_active(false);
  }
}

}  // namespace lplate
