// DrivingPlayerController: the traffic-school car's rule checks.
//
// Every trigger contact of the car starts its own sequence that tests the
// volume's tag (exact, case-sensitive) and shows a rule message, adds to the
// level coin counter, plays effects or ends the level:
//
//   contact  tag       what happens                                   coins
//   enter    "Death"   freeze, volume plays "Death", 3 s, Fail        -
//   enter    "Turn"    left indicator: message, 2.5 s, hide text,     counter +50
//                      burst, 0.5 s, +50; else fault, 2.5 s, hide
//   enter    "Zebra"   untagged, walkers (children 0, 1) play "Walk"  -
//   enter    "Finish"  snap to child 0, freeze, 1 s, celebration,     store +250
//                      4.5 s, Finish
//   enter    "Line"    fault, 2.5 s, hide panel                       -
//   enter    "Check"   sound, volume off, effect for 2 s              -
//   stay     "Break"   stopped: volume off, message, burst, 0.5 s,   counter +50
//                      +50, 1.5 s, hide panel
//   stay     "Signal"  traffic lights on                              -
//   leave    "Break"   volume off, fault, 1.5 s, hide panel           -
//   leave    "Line"    hide the message text                          -
//   leave    "Signal"  lights off; crossed on green or amber:         counter +50
//                      message, burst, 0.5 s, +50, 2 s; on red: fault
//
// After a wait the enter check tests the tags that follow the branch it took
// again, so a volume retagged during the wait gets that rule too.
//
// Every rule is judged on what the car did (rule_kind.h declares them):
// where it did what the rule asks, the check pays as above; where it did
// not, it is a fault, classed minor, serious or dangerous, that pays
// nothing and says what happened - the rule, what the car did, the limit:
//   "Turn"    without the left indicator        "No left indicator at the turn"
//   "Break"   left without stopping (below 1 km/h, the brake or handbrake
//             held fully): "Rolled over the stop line at 7 km/h: ..."
//   "Signal"  pays on leaving only if the car's head showed green or amber
//             as it crossed the stop line (SignalApproach); on red it is
//             "Ran a red light: ..."; left without crossing, nothing
//   "Line"    entering it is crossing it         "Crossed the double line: ..."
//   speed     over the level root's SpeedLimit (speed_limit.h)
//   "Death"   the hazard's reason, dangerous; the level is failed from the
//             contact on, its panel 3 s later
// The rule card shows the sign of the rule its message speaks of.
//
// Every check met goes into the level's result (level_result.h), written to
// results.jsonl when the level ends: completed at the finish (with the best
// score and stars stored in the completion's batch), failed, or left.
//
// The finish's steps and the fail panel's 3 s run on the controller's course
// clock, so they stand still behind the pause panel.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/shared/level_record.h"
#include "levels/traffic/rule_kind.h"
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

  // The messages, exactly as the player reads them.
  static constexpr std::string_view kTurnFollowed = "Left Turn Rule Followed 50 Coins +";
  static constexpr std::string_view kStopFollowed = "Stop Sign Followed  Followed 50 Coin +";
  static constexpr std::string_view kSignalFollowed = "Traffic Rules Followed 50 Coin +";

  static constexpr int kRuleReward = 50;      // level coin counter
  static constexpr float kStoppedKmh = 1.0f;  // below which the car has stopped
  static constexpr int kFinishReward = 250;   // stored balance
  static constexpr double kFaultShown = 2.5;  // s a fault's message stays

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

 private:
  lp::Sequence enter_check(lp::ObjectRef volume);
  lp::Sequence stay_check(lp::ObjectRef volume);
  lp::Sequence leave_check(lp::ObjectRef volume);

  // What a fault measured, for its record: the car's value against the rule's.
  struct Measure {
    double measured;
    double limit;
    std::string_view unit;  // "km/h", "s"
  };
  // A fault now: the rule card with its message and sign, and its record.
  RuleCheck& tell_fault(const RuleKind& kind, std::string_view text,
                        std::optional<Measure> measure = std::nullopt);
  lp::Sequence hide_notice_after(double seconds);

  GamePlayController& game() const;
  float speed_kmh() const;
  bool stopped_at_line() const;
  void rule_notice(const RuleKind* kind);
  void message(std::string_view text);
  void coin_burst();
  void add_reward();
  // A check met now: followed (paying `coins`) or a fault of the kind's class.
  RuleCheck& record(const RuleKind& kind, bool followed, std::string_view text, int coins = 0);
  void judge_speed();

  LevelRecord record_{2};                  // mode two; begun by the garage's car, whose checks run
  std::map<lp::ObjectId, float> slowest_;  // km/h, per stop line the car is on
  // Speed: how long the car has been over the limit, and what of it counted.
  double over_for_ = 0.0;
  bool over_counted_ = false;
  bool serious_counted_ = false;
};

}  // namespace lplate
