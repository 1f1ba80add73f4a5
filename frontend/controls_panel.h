// ControlsPanel: the settings' Controls panel, opened from the settings
// (Open) and left for them again (Close). Each row shows an input
// action's key and controller button as the InputMap holds them; a press on
// a row (Rebind) has the next key or button the player presses bound to it,
// a key held elsewhere swapping over; Defaults puts every binding back. The
// hold-free switch (HoldFree) turns hold-free driving on and off and keeps
// it in the progress store.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class ControlsPanel : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "ControlsPanel";
  static void describe(lp::ClassBuilder<ControlsPanel>& c);

  // One of each per input action, in the InputMap's order (lp::all_input_actions()).
  std::vector<lp::Ref<lp::Text>> KeyTexts;
  std::vector<lp::Ref<lp::Text>> PadTexts;
  lp::Ref<lp::Text> HoldFreeText;  // the switch's state, "On" or "Off"
  lp::Ref<lp::Text> Prompt;        // what the panel waits for, or how to use it
  lp::ObjectRef SettingPanel;      // the settings it is opened from

  void on_enable() override;
  void update() override;
  void on_disable() override;

  // `action` is an input action's name ("throttle"); another name does nothing.
  void Open();
  void Close();
  void Rebind(const std::string& action);
  void Defaults();
  void HoldFree();

 private:
  void show();
  int shown_revision_ = -1;
};

}  // namespace lplate
