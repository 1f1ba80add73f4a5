// HintSwitch: the Settings' switch for the traffic school's instructor
// hints, kept in the store ("HintsOff" 1: off; absent: on). Its label says
// which, from its start step and after each Toggle.
//
// Scene file (on the switch's button, whose click calls Toggle):
//   { "type": "HintSwitch", "Label": "Canvas/SettingPanel/Hints/Label" }
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class HintSwitch : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "HintSwitch";
  static void describe(lp::ClassBuilder<HintSwitch>& c);

  lp::Ref<lp::Text> Label;  // "Instructor hints: on"

  void Toggle();

  void start() override;

 private:
  void show();
};

}  // namespace lplate
