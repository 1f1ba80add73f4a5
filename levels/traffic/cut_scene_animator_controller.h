// CutSceneAnimatorController: the operations a cutscene's animation calls
// at its keyframes - switch cameras, start the demonstration car, light its
// lamps, walk the pedestrians, turn the traffic lights on - and the end of
// the cutscene: the rule statement with the level's sign, then (5.5 s later,
// 10 s on level 1, whose car drives its waypoint path meanwhile) the driving
// camera and the engine button.
#pragma once

#include <memory>

#include "platform/engine/component.h"

namespace lplate {

class CutSceneAnimatorController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "CutSceneAnimatorController";
  static void describe(lp::ClassBuilder<CutSceneAnimatorController>& c);

  static std::shared_ptr<CutSceneAnimatorController> Instance;

  lp::ObjectRef RccCamera;
  lp::ObjectRef Cam1;
  lp::ObjectRef Cam2;
  lp::ObjectRef Player;  // the demonstration car: Tween, Rigidbody, MovePathScript, lamps 0 and 1

  static constexpr double kStatementTime = 5.5;        // s, levels 2 to 5
  static constexpr double kFirstStatementTime = 10.0;  // s, level 1

  void LoadScene();
  void LoadScene2();
  void LoadScene3();
  void LoadScene4();
  void LoadScene5();
  void Signal();
  void WalkCitizen();
  void Brake();
  void Indicator();

  void start() override;

 private:
  void start_car();
  void end_cutscene();
  lp::Sequence end_sequence();
};

}  // namespace lplate
