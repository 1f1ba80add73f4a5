// InputAction: what a key or a controller button does in the desktop shell,
// named as an engine's input map names its actions ("throttle", "brake").
// The names are those of the bindings file, `lplate --bindings` and
// `lplate --bind ACTION=KEY`.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lp {

enum class InputAction {
  kThrottle,
  kBrake,
  kReverse,
  kSteerLeft,
  kSteerRight,
  kHandbrake,
  kIndicatorLeft,
  kIndicatorRight,
  kHazards,
  kCamera,
  kPause,
  kHorn,
  kLights,
  kRespawn,
  kFullscreen,
};
inline constexpr int kInputActionCount = 15;

// Every action, in the order the Controls panel and --bindings list them.
const std::array<InputAction, kInputActionCount>& all_input_actions();

std::string_view input_action_name(InputAction action);
// The action of a name as input_action_name gives it, exactly; none otherwise.
std::optional<InputAction> input_action_named(std::string_view name);

}  // namespace lp
