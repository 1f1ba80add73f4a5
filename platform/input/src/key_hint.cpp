#include "platform/input/key_hint.h"

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/input/input_map.h"
#include "platform/ui/widgets.h"

namespace lp {

void KeyHint::describe(ClassBuilder<KeyHint>& c) {
  c.field("action", &KeyHint::action);
}

void KeyHint::on_enable() {
  if (!parsed_once_) {
    parsed_once_ = true;
    parsed_ = input_action_named(action);
    if (!parsed_) log().error("KeyHint " + owner().path() + ": no input action \"" + action + "\"");
  }
  update();  // shown with its key from the first frame it is drawn in
}

void KeyHint::update() {
  Text* text = owner().get_component<Text>();
  const InputMap* input = world().find_service<InputMap>();
  if (!text || !input) return;
  const std::string_view key = parsed_ ? std::string_view(input->bindings().of(*parsed_).key) : "";
  if (text->text != key) text->text = key;  // the same key most frames: no copy
}

void register_input(Registry& registry) {
  registry.add<KeyHint>();
}

}  // namespace lp
