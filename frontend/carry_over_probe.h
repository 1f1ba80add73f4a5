// CarryOverProbe: shows, in a level scene, the carry-over as that scene
// reads it (core/carry_over.h) - the chosen level and mode, the two volumes
// and the garage's current car - once, in its start step. Both level scenes
// carry one, so that the automation can check what a level scene receives
// (the menu controller it comes from is no longer live there).
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class CarryOverProbe : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "CarryOverProbe";
  static void describe(lp::ClassBuilder<CarryOverProbe>& c);

  lp::Ref<lp::Text> label;  // optional: "Level 5, mode 2, music 0.30, effects 0.70"

  // As read in the start step.
  int leveslNo = 0;
  int ModeNum = 0;
  float musicVolume = 0.0f;
  float sfxVolume = 0.0f;
  int currentCar = 0;

  void start() override;
};

}  // namespace lplate
