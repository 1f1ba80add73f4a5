// CutSceneController: which level's cutscene runs and how it closes. The
// chosen level's cutscene root is shown at start and the driving camera
// switched off a second later; DisableScene hides the root again and gives
// the driving camera back.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class CutSceneController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "CutSceneController";
  static void describe(lp::ClassBuilder<CutSceneController>& c);

  static std::shared_ptr<CutSceneController> Instance;

  std::vector<lp::ObjectRef> Scenes;   // cutscene roots, index = level number - 1
  lp::ObjectRef Statement;             // the rule statement panel
  std::vector<lp::ObjectRef> Signals;  // the sign shown with each level's statement

  static constexpr double kCameraHandOff = 1.0;  // s until the driving camera goes off
  static constexpr double kCloseDelay = 0.1;     // s from DisableScene to the root going off

  void Enablscene();
  void DisableScene();

  void start() override;

 private:
  lp::Sequence camera_hand_off();
  lp::Sequence close_scene();
};

}  // namespace lplate
