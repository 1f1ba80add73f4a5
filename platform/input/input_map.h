// InputMap: the desktop shell's input actions and what the player bound to
// them. One per World, as a service (install_input_map):
//
//   lp::InputMap& input = world().service<lp::InputMap>();
//   input.bindings().of(lp::InputAction::kThrottle).key   // "Up"
//   input.listen(lp::InputAction::kHorn);  // the next key or button pressed becomes the horn's
//
// The shell (and automation's `key` command) hands it every key and
// controller button by SDL's name (key_names.h). The car's actions go to
// the Driving service; pause and full screen are the shell's own, returned
// to it; the game's own actions (horn, lights, respawn) go to the handler
// the running game set (set_game_handler), as the back key goes to
// GameSession::back().
//
// Bindings are read from their file when the map is made; every change
// (a binding, Defaults) is written back to it at once. A file that cannot
// be read or holds a bad line is met with one warning line each, and the
// bindings of the lines that are good; the file is rewritten only when the
// player changes a binding.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/bindings.h"
#include "platform/input/input_action.h"

namespace lp {

class Driving;
class Log;
class PlayerInput;
class World;

// The controller's analog inputs.
enum class PadAxis { kSteer, kThrottle, kBrake };

// A raw axis reading of SDL (-32768 .. 32767) as -1 .. 1 for the stick and
// 0 .. 1 for triggers; readings within the dead zone (about 15% of the
// travel, where worn sticks rest) are 0.
float pad_axis_value(PadAxis axis, int raw);

class InputMap {
 public:
  // Reads `file` (kBindingsFile beside the progress store); an empty path
  // keeps the defaults and saves nothing.
  InputMap(std::filesystem::path file, Log& log);
  ~InputMap();
  InputMap(const InputMap&) = delete;
  InputMap& operator=(const InputMap&) = delete;

  const Bindings& bindings() const { return bindings_; }
  // Rises with every change of the bindings (or of what the panel waits
  // for), so that a panel showing them knows when to write its texts again.
  int revision() const { return revision_; }

  // --- The Controls panel.
  // The next key or controller button pressed is bound to `action` (a key
  // held elsewhere swaps); nothing else happens with that press.
  void listen(InputAction action);
  void stop_listening() { listening_.reset(); }
  std::optional<InputAction> listening() const { return listening_; }
  void bind_key(InputAction action, const std::string& key);
  void bind_button(InputAction action, const std::string& button);
  void reset_to_defaults();

  // The game's own actions (horn, lights, respawn), each called on its press.
  void set_game_handler(std::function<void(InputAction)> handler) {
    game_handler_ = std::move(handler);
  }

  // --- The player's input. Each returns the action the key or button does
  // in the shell itself on this press or release (pause, full screen), or
  // none. `driving` may be null (a game without cars).
  std::optional<InputAction> key(std::string_view name, bool down, Driving* driving);
  std::optional<InputAction> button(std::string_view name, bool down, Driving* driving);
  void axis(PadAxis axis, float value, Driving& driving);
  // Focus went away: nothing stays held or down.
  void release_all(Driving& driving);

 private:
  std::optional<InputAction> act(std::optional<InputAction> action, bool down, Driving* driving);
  void changed();

  std::filesystem::path file_;
  Log& log_;
  Bindings bindings_;
  int revision_ = 0;
  std::optional<InputAction> listening_;
  std::function<void(InputAction)> game_handler_;
  std::unique_ptr<PlayerInput> player_;
};

// Gives `world` its InputMap, reading the bindings from `file`.
InputMap& install_input_map(World& world, std::filesystem::path file, Log& log);

}  // namespace lp
