/*
 * Gives each input action its name and finds an action by name, both from one table indexed by the
 * enum's value.
 */
#include "platform/input/input_action.h"

namespace lp {

namespace {
// Order matters: a name's position is its action's enum value, so a new action needs its name at
// the same place.
constexpr std::array<std::string_view, kInputActionCount> kNames = {
    "throttle",  "brake",          "reverse",         "steer_left", "steer_right",
    "handbrake", "indicator_left", "indicator_right", "hazards",    "camera",
    "pause",     "horn",           "lights",          "respawn",    "fullscreen",
};
}  // namespace

const std::array<InputAction, kInputActionCount>& all_input_actions() {
  static const auto kAll = [] {
    std::array<InputAction, kInputActionCount> all{};
    for (int i = 0; i < kInputActionCount; ++i) all[i] = static_cast<InputAction>(i);
    return all;
  }();
  return kAll;
}

std::string_view input_action_name(InputAction action) {
  return kNames[static_cast<std::size_t>(action)];
}

// Exact, case-sensitive match; nullopt for an unknown name.
std::optional<InputAction> input_action_named(std::string_view name) {
  for (int i = 0; i < kInputActionCount; ++i) {
    if (kNames[i] == name) return static_cast<InputAction>(i);
  }
  return std::nullopt;
}

}  // namespace lp
