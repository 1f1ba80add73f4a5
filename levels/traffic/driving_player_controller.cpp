/*
 * Runs the traffic lesson from the car's side: trigger contacts become sequences that step through
 * the matching checks of the rule book, and the checks call back here to show notices, record
 * results and add rewards. The record opened in start collects what the checks report, and
 * end_level closes it once, turning it into licence counts, a score and stars. Cards, messages and
 * the course clock belong to GamePlayController and the coin counter to CoinParticles; both are
 * reached through their instances.
 */
#include "levels/traffic/driving_player_controller.h"

#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "core/assists.h"
#include "core/carry_over.h"
#include "core/class_ref.h"
#include "core/coins.h"
#include "core/licence_record.h"
#include "levels/shared/level_hold.h"
#include "levels/traffic/coin_particles.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/lesson_reward.h"
#include "levels/traffic/level_load.h"
#include "platform/engine/world.h"
#include "platform/media/cue_colour.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"

namespace lplate {

std::shared_ptr<DrivingPlayerController> DrivingPlayerController::Instance;

namespace {

constexpr float kKmhPerMs = 3.6f;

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

// Safe to reach by several paths, since only the first call after the record has begun does
// anything. Faults are stored for every outcome, stars only for a completed level.
void DrivingPlayerController::end_level(Outcome outcome) {
  if (!record_.begun() || record_.ended()) return;
  const int level = carry_over(world()).level();
  // The licence card's counts: every fault of the drive, and a pass without
  // a serious or dangerous one and without an assist (a licence is for the
  // lessons as the school sets them).
  lp::Store& store = world().service<lp::Store>();
  std::vector<std::string> faults;
  // Starts true only for a completed level without assists; the loop can then only take it away.
  // One minor fault leaves it true and is still listed, while one serious fault makes it false.
  bool clean = outcome == Outcome::kCompleted && !assist_in_force(store, LevelKind::kTraffic);
  for (const RuleCheck& c : record_.checks()) {
    if (c.followed) continue;
    faults.push_back(c.rule);
    clean = clean && c.severity == Severity::kMinor;
  }
  record_lesson_faults(store, level, faults, clean);
  const int stars = outcome == Outcome::kCompleted ? stars_for_score(score()) : 0;
  record_.end(world(), level, outcome, score(), stars);
}

// Returns the new entry so that the caller can add to it, as tell_fault does with the measured
// value and its limit.
RuleCheck& DrivingPlayerController::record(const RuleKind& kind, bool followed,
                                           std::string_view text, int coins) {
  mark_card(followed);
  return record_.add(world(), std::string(kind.id), followed, kind.fault, std::string(text), coins);
}

void DrivingPlayerController::mark_card(bool followed) {
  const lp::Ref<lp::Image>& mark = game().RuleMark;
  // The mark is optional: without one the check is still recorded, just not drawn on the card.
  if (!mark) return;
  mark->sprite = lp::SpriteName{followed ? "check" : "cross"};
  mark.object()->set_active(true);
  if (auto* cue = mark.object()->get_component<lp::CueColour>()) {
    cue->set_role(followed ? lp::CueRole::kGo : lp::CueRole::kStop);
  }
}

void DrivingPlayerController::on_trigger_enter(lp::ObjectRef other) {
  start_sequence(contact_check(Contact::kEnter, other), "EnterCheck");
}

// Starts a new sequence on each stay contact, so steps that pause can overlap with those of
// earlier contacts.
void DrivingPlayerController::on_trigger_stay(lp::ObjectRef other) {
  start_sequence(contact_check(Contact::kStay, other), "StayCheck");
}

void DrivingPlayerController::on_trigger_exit(lp::ObjectRef other) {
  start_sequence(contact_check(Contact::kLeave, other), "LeaveCheck");
}

void DrivingPlayerController::fixed_update() {
  // Nothing is judged before start has begun the record that the checks write to.
  if (!record_.begun()) return;
  for (const auto& check : book_.checks()) check->each_step(*this);
}

// Runs every check whose tag matches the volume, in book order. The search resumes at f.at + 1,
// and a later check begins only when the steps of the one before, pauses included, have finished.
lp::Sequence DrivingPlayerController::contact_check(Contact contact, lp::ObjectRef volume) {
  for (RuleBook::Found f = book_.find(volume->tag(), 0); f.check;
       f = book_.find(volume->tag(), f.at + 1)) {
    RuleSteps steps = contact == Contact::kEnter  ? f.check->enter(*this, volume)
                      : contact == Contact::kStay ? f.check->stay(*this, volume)
                                                  : f.check->leave(*this, volume);
    std::optional<CourseWait> course;  // the check's waits on the course clock, chained
    while (steps.next()) {
      const RuleSteps::Pause pause = steps.pause();
      if (pause.clock == RuleSteps::Clock::kGame) {
        co_await lp::Wait{pause.seconds};
        continue;
      }
      // The starting time is taken once, at the first course-clock pause, and later pauses add to
      // it: 1 s and then 2 s end 1 s and 3 s after that start, so a late frame does not push the
      // next pause back.
      if (!course) course.emplace(game().course_time());
      course->add(pause.seconds);
      while (!course->over(game().course_time())) co_await lp::NextFrame{};
    }
  }
}

// Falls back to the usual reward when there is no live LevelLoad, no current root, or no
// LessonReward on that root.
int DrivingPlayerController::finish_reward() const {
  const auto& load = LevelLoad::Instance;
  const lp::Object* root = load && load->alive() ? load->current_root() : nullptr;
  const auto* reward = root ? root->get_component<LessonReward>() : nullptr;
  return reward ? reward->coins : LessonReward::kUsual;
}

GamePlayController& DrivingPlayerController::game() const {
  return class_ref(GamePlayController::Instance, "GamePlayController.Instance");
}

// A null kind shows the card with every sign hidden. Otherwise signs are matched by sprite name,
// so a rule's sign must equal the name of the image in Signals.
void DrivingPlayerController::rule_notice(const RuleKind* kind) {
  GamePlayController& g = game();
  g.stamentWaning->set_active(true);
  if (g.RuleMark) g.RuleMark.object()->set_active(false);  // until the check is recorded
  // The card shows the sign of the rule it speaks of, and no other.
  for (const lp::ObjectRef& sign : g.Signals) {
    const auto* image = sign->get_component<lp::Image>();
    sign->set_active(kind && image && image->sprite.name == kind->sign);
  }
}

RuleCheck& DrivingPlayerController::tell_fault(const RuleKind& kind, std::string_view text,
                                               std::optional<Measure> measure) {
  // Must come before record: this hides the mark of the previous check, and record then shows the
  // new one. The other way round, the new cross would vanish at once.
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

void DrivingPlayerController::hide_notice_in(double seconds) {
  start_sequence(hide_notice_after(seconds), "HideNotice");
}

lp::Sequence DrivingPlayerController::hide_notice_after(double seconds) {
  // Waits in game time, not on the course clock that some checks' pauses use.
  co_await lp::Wait{seconds};
  game().stamentWaning->set_active(false);
}

// Uses the length of the whole velocity vector, so the result is never negative, reversing
// included: 10 m/s in any direction reads 36 km/h.
float DrivingPlayerController::speed_kmh() const {
  auto* body = owner().get_component<lp::Rigidbody>();
  if (!body) lp::raise_fault(owner().path() + " has no Rigidbody");
  return glm::length(body->velocity()) * kKmhPerMs;
}

void DrivingPlayerController::message(std::string_view text) {
  game().Instructiontxt->text = std::string(text);
}

void DrivingPlayerController::coin_burst() {
  coins().CoinParticle->play();
}

// Raises the level's counter and its text and notes the reward in the record. The stored balance
// is left alone here.
void DrivingPlayerController::add_reward() {
  CoinParticles& c = coins();
  c.CoinValue = coins_after(c.CoinValue, kRuleReward);
  c.Coins->text = std::to_string(c.CoinValue);
  record_.paid(kRuleReward);
}

}  // namespace lplate
