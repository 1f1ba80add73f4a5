// DrivingPlayerController: the traffic-school car's rule checks.
//
// Every trigger contact of the car starts its own sequence that tests the
// volume's tag (exact, case-sensitive) and shows a rule message, adds to the
// level coin counter, plays effects or ends the level. What each tag does
// is its check's, one file pair each, in the table of rule_book.h:
//
//   tag       check                 contacts
//   "Death"   hazard_rule.h         enter: freeze, "Death", fail 3 s later
//   "Turn"    left_turn_rule.h      enter: the left indicator, counter +50
//   "Break"   stop_line_rule.h      stay: stopped, counter +50; leave: fault
//   "Zebra"   zebra_rule.h          enter: the walkers cross
//   "Finish"  finish_check.h        enter: snap, store the reward, Finish
//   "Line"    double_line_rule.h    enter: fault; leave: text off
//   "Check"   checkpoint_check.h    enter: sound and effect
//   "Signal"  red_light_rule.h      stay: lights on; leave: the lamp crossed
//   (all along) speed_limit_rule.h  the level root's SpeedLimit
//
// After a wait, the checks that follow the one that waited are tested again
// against the volume's tag, so a volume retagged during the wait gets those
// rules too.
//
// Every rule is judged on what the car did: where it did what the rule
// asks, the check pays; where it did not, it is a fault, classed minor,
// serious or dangerous, that pays nothing and says what happened - the
// rule, what the car did, the limit. The rule card shows the sign of the
// rule its message speaks of.
//
// Every check met goes into the level's result (level_result.h), written to
// results.jsonl when the level ends: completed at the finish (with the best
// score and stars stored in the completion's batch), failed, or left.
//
// The finish's steps and the fail panel's 3 s run on the controller's course
// clock, so they stand still behind the pause panel.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/shared/level_record.h"
#include "levels/traffic/rule_book.h"
#include "platform/engine/component.h"

namespace lplate {

class GamePlayController;

class DrivingPlayerController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "DrivingPlayerController";
  static void describe(lp::ClassBuilder<DrivingPlayerController>& c);

  static std::shared_ptr<DrivingPlayerController> Instance;

  lp::ObjectRef FinishCam;
  lp::ObjectRef HeadLights;
  lp::ObjectRef DancingObj;

  static constexpr int kRuleReward = 50;      // level coin counter
  static constexpr float kStoppedKmh = 1.0f;  // below which the car has stopped
  static constexpr double kFaultShown = 2.5;  // s a fault's message stays

  // What a fault measured, for its record: the car's value against the rule's.
  struct Measure {
    double measured;
    double limit;
    std::string_view unit;  // "km/h", "s"
  };

  // The checks met so far, in order.
  const std::vector<RuleCheck>& checks() const { return record_.checks(); }
  int score() const { return score_of(record_.checks()); }
  // The level ends: its result goes to results.jsonl, once; later calls do
  // nothing. `outcome` kCompleted only from the finish.
  void end_level(Outcome outcome);

  void start() override;
  void fixed_update() override;
  void on_destroy() override;
  void on_trigger_enter(lp::ObjectRef other) override;
  void on_trigger_stay(lp::ObjectRef other) override;
  void on_trigger_exit(lp::ObjectRef other) override;

  // For the checks (course_check.h): the level, the car, the rule card and the record.
  GamePlayController& game() const;
  float speed_kmh() const;
  // The rule card, with the sign of `kind` and no other (none: no sign).
  void rule_notice(const RuleKind* kind);
  void message(std::string_view text);
  void coin_burst();
  // The rule reward on the level coin counter, and in the record.
  void add_reward();
  // A check met now: followed (paying `coins`) or a fault of the kind's class.
  RuleCheck& record(const RuleKind& kind, bool followed, std::string_view text, int coins = 0);
  // A fault now: the rule card with its message and sign, and its record.
  RuleCheck& tell_fault(const RuleKind& kind, std::string_view text,
                        std::optional<Measure> measure = std::nullopt);
  // The rule card goes after `seconds` of game time.
  void hide_notice_in(double seconds);
  void record_hit() { record_.hit(); }
  void paid(int coins) { record_.paid(coins); }
  // The coins the finish stores: the lesson's LessonReward, the usual 250
  // without one.
  int finish_reward() const;

 private:
  enum class Contact { kEnter, kStay, kLeave };
  lp::Sequence contact_check(Contact contact, lp::ObjectRef volume);
  lp::Sequence hide_notice_after(double seconds);
  // The rule card's tick or cross (GamePlayController.RuleMark).
  void mark_card(bool followed);

  LevelRecord record_{2};  // mode two; begun by the garage's car, whose checks run
  RuleBook book_;
};

}  // namespace lplate
