/*
 * Shows the key and controller button of each input action and lets the player change them. Rebind
 * and Defaults act on the InputMap alone and draw nothing; update compares its revision with the
 * one last drawn and calls show when they differ. Hold-free driving belongs to the Driving
 * service, outside that revision, so HoldFree saves and redraws by itself.
 */
#include "frontend/controls_panel.h"

#include <cctype>
#include <utility>

#include "core/player_settings.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/input/input_map.h"
#include "platform/store/store.h"
#include "platform/vehicle/driving.h"

namespace lplate {

namespace {
constexpr const char* kIdlePrompt = "Click an action, then press its new key or button";
constexpr const char* kListeningPrompt = "Press a key or a controller button";
constexpr const char* kWaiting = "...";
constexpr const char* kNoButton = "-";

// A controller button as the panel shows it: short enough for its column
// ("LB" for SDL's "leftshoulder"), the others with a capital.
std::string pad_label(const std::string& button) {
  // Names not listed here get a capital first letter below: "start" is shown as "Start".
  static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
      {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"leftstick", "LS"},  {"rightstick", "RS"},
      {"dpup", "D up"},       {"dpdown", "D down"},    {"dpleft", "D left"}, {"dpright", "D right"},
  };
  // Has to come before label[0] is changed, which needs at least one character.
  if (button.empty()) return kNoButton;
  for (const auto& [name, label] : kShort) {
    if (button == name) return std::string(label);
  }
  std::string label = button;
  // The cast to unsigned char is needed because std::toupper is undefined for negative char
  // values.
  label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  return label;
}
}  // namespace

void ControlsPanel::describe(lp::ClassBuilder<ControlsPanel>& c) {
  c.field("KeyTexts", &ControlsPanel::KeyTexts);
  c.field("PadTexts", &ControlsPanel::PadTexts);
  c.field("HoldFreeText", &ControlsPanel::HoldFreeText);
  c.field("Prompt", &ControlsPanel::Prompt);
  c.field("SettingPanel", &ControlsPanel::SettingPanel);
  c.op("Open", &ControlsPanel::Open);
  c.op("Close", &ControlsPanel::Close);
  c.op("Rebind", &ControlsPanel::Rebind);
  c.op("Defaults", &ControlsPanel::Defaults);
  c.op("HoldFree", &ControlsPanel::HoldFree);
}

void ControlsPanel::on_enable() {
  show();  // drawn right from the frame it opens in
}

void ControlsPanel::update() {
  // show records the revision it draws, so this redraws once per change and not in every frame.
  if (world().service<lp::InputMap>().revision() != shown_revision_) show();
}

void ControlsPanel::on_disable() {
  // A panel put away waits for no key.
  if (lp::InputMap* input = world().find_service<lp::InputMap>()) input->stop_listening();
}

void ControlsPanel::show() {
  const lp::InputMap& input = world().service<lp::InputMap>();
  shown_revision_ = input.revision();
  const auto& actions = lp::all_input_actions();
  // Text i belongs to action i, so KeyTexts and PadTexts both need an entry per action, in the
  // order of all_input_actions.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const lp::Binding& b = input.bindings().of(actions[i]);
    // Both columns show the dots for the action being rebound, since either a key or a button may
    // answer.
    const bool waiting = input.listening() == actions[i];
    lp::at(KeyTexts, i)->text = waiting ? kWaiting : b.key;
    lp::at(PadTexts, i)->text = waiting ? kWaiting : pad_label(b.button);
  }
  HoldFreeText->text = world().service<lp::Driving>().hold_free() ? "On" : "Off";
  Prompt->text = input.listening() ? kListeningPrompt : kIdlePrompt;
}

void ControlsPanel::Open() {
  SettingPanel->set_active(false);
  owner().set_active(true);
}

void ControlsPanel::Close() {
  // Disabling the panel also brings on_disable, which ends a rebind still waiting for its key.
  owner().set_active(false);
  SettingPanel->set_active(true);
}

void ControlsPanel::Rebind(const std::string& action) {
  const auto a = lp::input_action_named(action);
  // An unknown name is a mistake in the caller's data, not a player's input, so it faults here,
  // before *a is read.
  if (!a) lp::raise_fault("no input action \"" + action + "\"");
  world().service<lp::InputMap>().listen(*a);
}

void ControlsPanel::Defaults() {
  world().service<lp::InputMap>().reset_to_defaults();
}

void ControlsPanel::HoldFree() {
  lp::Driving& driving = world().service<lp::Driving>();
  driving.set_hold_free(!driving.hold_free());
  // Saves what the service reports after the change, so the stored switch matches the one in
  // force.
  set_switch(world().service<lp::Store>(), kHoldFree, driving.hold_free());
  // No binding changed, so update would not notice this one.
  show();
}

}  // namespace lplate
