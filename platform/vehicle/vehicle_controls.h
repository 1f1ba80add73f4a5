// VehicleControls: the root of the on-screen driving controls (the object the game shows and
// hides). It holds one layout per control scheme and shows only the one in force:
// `touchButtons` for scheme 0, `steeringWheel` for scheme 2. Its operations are for the
// indicator buttons' click bindings ("VehicleControls.IndicatorLeft") and the camera's view
// button ("VehicleControls.ToggleView").
//
// Scene file:
//   { "type": "VehicleControls", "touchButtons": "Canvas/Controls/Buttons",
//     "steeringWheel": "Canvas/Controls/Wheel" }
#pragma once

#include "platform/engine/component.h"

namespace lp {

class VehicleControls : public Component {
 public:
  static constexpr std::string_view kClassName = "VehicleControls";
  static void describe(ClassBuilder<VehicleControls>& c);

  ObjectRef touchButtons;   // layout of scheme 0
  ObjectRef steeringWheel;  // layout of scheme 2

  // Shows the layout of `scheme`, hides the other; unset layouts are skipped.
  void show_scheme(int scheme);

  void IndicatorLeft();
  void IndicatorRight();
  void Hazard();
  void ToggleView();

  void on_enable() override;
  void on_disable() override;
};

}  // namespace lp
