// GhostSwitch: the Settings button that switches the ghost of a parking level's best run on
// and off (the store's "ReplayGhost": absent or 1 on, 0 off), its label saying which.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class GhostSwitch : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "GhostSwitch";
  static void describe(lp::ClassBuilder<GhostSwitch>& c);

  lp::ObjectRef Label;  // a Text: "Ghost: on" or "Ghost: off"

  void on_enable() override;  // each time the panel shows
  // The button's click: on becomes off and off on.
  void toggle();

 private:
  void show() const;
};

}  // namespace lplate
