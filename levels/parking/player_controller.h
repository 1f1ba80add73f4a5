// PlayerController: the parking car's trigger rules - the parking finish,
// hits on obstacles (the third fails the level), guide arrows that report
// once, and the barrier that stops the car while its arm lifts.
//
// Each contact runs its own sequence over the volume's tag: "Finish",
// "Hit", "Arrow", "Aim", tested in that order; a sequence that waited tests
// again from its resume point against the volume's tag as it is then. The
// finish's steps and the wait from the third hit to the fail panel run on
// the controller's course clock, so they stand still behind the pause panel.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class PlayerController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "PlayerController";
  static void describe(lp::ClassBuilder<PlayerController>& c);

  static std::shared_ptr<PlayerController> Intance;

  lp::ObjectRef Particles;             // finish celebration
  lp::ObjectRef FinishOrbatCam;        // finish camera orbiting the car
  std::vector<lp::ObjectRef> Emojies;  // element 0 carries the hit's ParticleBurst
  std::vector<lp::ObjectRef> Finish;   // finish decorations, at least 10
  int Count = 0;                       // bound by the scene, not used
  lp::ObjectRef ArmLo;                 // barrier arm, its Animator has "ArmUp"

  // Seconds from the finish contact to Complete: 0.3 + 0.1 + 5.
  static constexpr double kFinishSettle = 0.3;
  static constexpr double kFinishRelease = 0.1;
  static constexpr double kFinishHold = 5.0;
  static constexpr double kFailDelay = 2.0;    // from the third hit to Fail
  static constexpr double kBarrierHold = 2.0;  // the arm lifting
  static constexpr int kFinishDecorations = 10;

  void start() override;
  void on_trigger_enter(lp::ObjectRef other) override;

 private:
  lp::Sequence finish_sequence(lp::ObjectRef volume);
  void set_frozen(bool frozen);
};

}  // namespace lplate
