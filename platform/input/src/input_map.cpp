/*
 * Routes named key and button events to the actions they are bound to, and keeps the bindings,
 * loaded at construction and saved after a change when there is a file. The action found for a
 * name goes through act(): back to the caller, to the game's handler or to PlayerInput, which
 * holds the driving state. While an action is being listened for, the next press becomes its
 * binding instead.
 */
#include "platform/input/input_map.h"

#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/input/src/player_input.h"
#include "platform/vehicle/driving.h"

namespace lp {

InputMap::InputMap(std::filesystem::path file, Log& log)
    : file_(std::move(file)),
      log_(log),
      bindings_(Bindings::defaults()),
      player_(std::make_unique<PlayerInput>()) {
  if (file_.empty()) return;
  std::vector<std::string> errors;
  bindings_ = Bindings::load(file_, errors);
  for (const std::string& e : errors) {
    log_.warning("bindings " + file_.string() + ": " + e + " (the default stays)");
  }
}

InputMap::~InputMap() = default;

void InputMap::changed() {
  // Raised even when there is no file or saving fails: the new bindings are in force in memory
  // either way.
  ++revision_;
  if (file_.empty()) return;
  std::string error;
  if (!bindings_.save(file_, error)) log_.warning("bindings: not saved: " + error);
}

void InputMap::listen(InputAction action) {
  listening_ = action;
  ++revision_;
}

void InputMap::bind_key(InputAction action, const std::string& key) {
  bindings_.bind_key(action, key);
  changed();
}

void InputMap::bind_button(InputAction action, const std::string& button) {
  bindings_.bind_button(action, button);
  changed();
}

void InputMap::reset_to_defaults() {
  listening_.reset();
  bindings_ = Bindings::defaults();
  changed();
}

std::optional<InputAction> InputMap::key(std::string_view name, bool down, Driving* driving) {
  if (name.empty()) return std::nullopt;  // a key SDL has no name for binds nothing
  // Only a press is captured; a release while listening still goes to act(), so a key held since
  // before can let go.
  if (listening_ && down) {
    const InputAction action = *listening_;
    listening_.reset();
    // Before the binding changes: the release of a held key could otherwise be looked up under the
    // new bindings and leave its old action's count above zero.
    if (driving) player_->release_all(*driving);
    bind_key(action, std::string(name));
    return std::nullopt;
  }
  return act(bindings_.action_of_key(name), down, driving);
}

std::optional<InputAction> InputMap::button(std::string_view name, bool down, Driving* driving) {
  if (name.empty()) return std::nullopt;
  if (listening_ && down) {
    const InputAction action = *listening_;
    listening_.reset();
    if (driving) player_->release_all(*driving);
    bind_button(action, std::string(name));
    return std::nullopt;
  }
  return act(bindings_.action_of_button(name), down, driving);
}

std::optional<InputAction> InputMap::act(std::optional<InputAction> action, bool down,
                                         Driving* driving) {
  if (!action) return std::nullopt;
  switch (*action) {
    case InputAction::kPause:
    case InputAction::kFullscreen:
      // Returned for press and release alike, so the caller has to check `down` itself.
      return action;
    case InputAction::kHorn:
    case InputAction::kLights:
    case InputAction::kRespawn:
      if (down && game_handler_) game_handler_(*action);
      return std::nullopt;
    default:
      if (driving) player_->action(*action, down, *driving);
      return std::nullopt;
  }
}

void InputMap::axis(PadAxis axis, float value, Driving& driving) {
  player_->axis(axis, value, driving);
}

void InputMap::release_all(Driving& driving) {
  player_->release_all(driving);
}

InputMap& install_input_map(World& world, std::filesystem::path file, Log& log) {
  auto map = std::make_shared<InputMap>(std::move(file), log);
  // Taken before the move empties `map`; the reference is good only while the service lives.
  InputMap& ref = *map;
  world.add_service(std::move(map));
  return ref;
}

}  // namespace lp
