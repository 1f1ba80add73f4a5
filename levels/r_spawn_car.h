// RSpawnCar: respawn points of the parking car. Passing a "Respawn" volume
// records its pose in the marker P (the latest one passed wins); the respawn
// button puts the car there, at rest. The button shows from the first point
// on.
#pragma once

#include <memory>

#include "platform/engine/component.h"

namespace lplate {

class RSpawnCar : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "RSpawnCar";
  static void describe(lp::ClassBuilder<RSpawnCar>& c);

  static std::shared_ptr<RSpawnCar> Intance;

  lp::ObjectRef P;              // respawn marker: its pose is the respawn pose
  lp::ObjectRef REspawnButton;  // hidden until the first respawn point
  bool Enb = true;              // the button was not shown yet

  static constexpr double kRecordDelay = 0.01;  // s from the contact to the recorded pose

  void start() override;
  void on_trigger_enter(lp::ObjectRef other) override;
  // Puts the car at the respawn pose; its velocity stays as it is.
  void RespawnButton();

 private:
  lp::Sequence record_point(lp::ObjectRef volume);
};

}  // namespace lplate
