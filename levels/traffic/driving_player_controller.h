// DrivingPlayerController: the traffic-school car's rule checks.
//
// Every trigger contact of the car starts its own sequence that tests the
// volume's tag (exact, case-sensitive) and shows a rule message, adds to the
// level coin counter, plays effects or ends the level:
//
//   contact  tag       what happens                                   coins
//   enter    "Death"   freeze, volume plays "Death", 3 s, Fail        -
//   enter    "Turn"    left indicator: message, 2.5 s, hide text,     counter +50
//                      burst, 0.5 s, +50; else message, 2.5 s, hide
//   enter    "Zebra"   untagged, walkers (children 0, 1) play "Walk"  -
//   enter    "Finish"  snap to child 0, freeze, 1 s, celebration,     store +250
//                      4.5 s, Finish
//   enter    "Line"    message, 2.5 s, hide panel                     -
//   enter    "Check"   sound, volume off, effect for 2 s              -
//   stay     "Break"   stopped: volume off, message, burst, 0.5 s,   counter +50
//                      +50, 1.5 s, hide panel
//   stay     "Signal"  traffic lights on                              -
//   leave    "Break"   volume off, message, 1.5 s, hide panel         -
//   leave    "Line"    hide the message text                          -
//   leave    "Signal"  lights off, message, burst, 0.5 s, +50, 2 s    counter +50
//
// After a wait the enter check tests the tags that follow the branch it took
// again, so a volume retagged during the wait gets that rule too.
//
// Stopped at a stop line means the brake button's input exactly 1.0 or the
// handbrake fully on, with the car below kStoppedSpeed: a car rolling
// through with the brake held is not paid, and leaving says not followed.
// A "Death" volume fails the level with the reason of its Hazard, from the
// contact on; its panel follows 3 s later. The finish's steps and that 3 s
// run on the controller's course clock, so they stand still behind the
// pause panel.
#pragma once

#include <memory>
#include <string_view>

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
  static constexpr std::string_view kTurnNotFollowed = "Left Turn Rule Not Followed 50 Coin -";
  static constexpr std::string_view kDoubleLine = "Don not Cross the Double Line";
  static constexpr std::string_view kStopFollowed = "Stop Sign Followed  Followed 50 Coin +";
  static constexpr std::string_view kStopNotFollowed = "Stop Sign not Followed  Followed 50 Coin -";
  static constexpr std::string_view kSignalFollowed = "Traffic Rules Followed 50 Coin +";

  static constexpr int kRuleReward = 50;        // level coin counter
  static constexpr float kStoppedSpeed = 0.3f;  // m/s, below which the car has stopped
  static constexpr int kFinishReward = 250;     // stored balance

  void start() override;
  void on_trigger_enter(lp::ObjectRef other) override;
  void on_trigger_stay(lp::ObjectRef other) override;
  void on_trigger_exit(lp::ObjectRef other) override;

 private:
  lp::Sequence enter_check(lp::ObjectRef volume);
  lp::Sequence stay_check(lp::ObjectRef volume);
  lp::Sequence leave_check(lp::ObjectRef volume);

  GamePlayController& game() const;
  bool stopped_at_line() const;
  void rule_notice();
  void message(std::string_view text);
  void coin_burst();
  void add_reward();
};

}  // namespace lplate
