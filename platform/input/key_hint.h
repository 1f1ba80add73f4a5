// KeyHint: a text that names the key an input action is bound to now (as
// the InputMap holds it), for the hint beside an on-screen control: "Up" on
// the throttle pedal, "Space" on the brake. It follows a rebinding within
// the frame. A name that is no input action shows nothing, with one error
// line when the hint is first shown.
//
// Scene file, beside the object's Text:
//   { "type": "KeyHint", "action": "throttle" }
#pragma once

#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/input/input_action.h"

namespace lp {

class Registry;

class KeyHint : public Component {
 public:
  static constexpr std::string_view kClassName = "KeyHint";
  static void describe(ClassBuilder<KeyHint>& c);

  std::string action;  // an input action's name (input_action.h)

  void on_enable() override;
  void update() override;

 private:
  bool parsed_once_ = false;
  std::optional<InputAction> parsed_;
};

// Adds KeyHint.
void register_input(Registry& registry);

}  // namespace lp
