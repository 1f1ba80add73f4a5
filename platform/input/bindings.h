// Bindings: which key and which controller button does each InputAction.
// Every action has one key and at most one button, and no key or button
// does two actions: binding one that another action holds swaps the two.
//
// As text (the bindings file, `lplate --bindings`) it is one line per action,
// `ACTION KEY [BUTTON]`, in the order of all_input_actions(), with SDL's
// names (key_names.h); a key name may hold blanks ("Left Shift"), so a line
// whose last word is a button name and whose words before it name a key
// binds both. The file is kept beside the progress store (kBindingsFile),
// written whole to a temporary file and renamed over the old one, so a
// crash leaves the old bindings or the new ones, never half of either.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action.h"

namespace lp {

inline constexpr const char* kBindingsFile = "bindings.txt";

struct Binding {
  std::string key;     // SDL's key name
  std::string button;  // SDL's controller button name; empty: none
  friend bool operator==(const Binding&, const Binding&) = default;
};

class Bindings {
 public:
  // Arrows to drive, Space to brake, Left Shift the handbrake, Q / E / H the
  // indicators, C the camera, Escape to pause, N the horn, L the lights,
  // R to respawn, F11 full screen; the controller's buttons as the shell
  // has always had them.
  static Bindings defaults();

  const Binding& of(InputAction action) const { return bindings_[index(action)]; }
  // `key` and `button` must be canonical names (key_names.h); an empty
  // button takes the action's button away.
  void bind_key(InputAction action, const std::string& key);
  void bind_button(InputAction action, const std::string& button);
  std::optional<InputAction> action_of_key(std::string_view key) const;
  std::optional<InputAction> action_of_button(std::string_view button) const;

  // One line, `ACTION KEY [BUTTON]`, without its newline.
  std::string line(InputAction action) const;
  std::string text() const;  // every line, each ending in a newline

  // Applies `text`'s lines in order over these bindings. A line that does
  // not parse changes nothing and adds one error to `errors`, naming its
  // line number and what is wrong; blank lines are skipped.
  void apply_text(std::string_view text, std::vector<std::string>& errors);

  // The defaults with the file's lines applied. A missing file is the
  // defaults, quietly; one that cannot be read adds an error.
  static Bindings load(const std::filesystem::path& file, std::vector<std::string>& errors);
  // False with `error` set when the file cannot be written; the old one is then left as it was.
  bool save(const std::filesystem::path& file, std::string& error) const;

  friend bool operator==(const Bindings&, const Bindings&) = default;

 private:
  static std::size_t index(InputAction a) { return static_cast<std::size_t>(a); }
  std::array<Binding, kInputActionCount> bindings_{};
};

// One line of `ACTION KEY [BUTTON]` (or `ACTION=KEY`, split by the caller):
// the action and its canonical names, or none with `error` set.
struct BindingLine {
  InputAction action;
  Binding binding;
};
std::optional<BindingLine> parse_binding_line(std::string_view line, std::string& error);

}  // namespace lp
