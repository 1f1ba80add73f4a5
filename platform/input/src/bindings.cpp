/*
 * Keeps one key and an optional button for each action and turns that table into text and back.
 * Loading starts from the defaults and feeds each line of the file through parse_binding_line,
 * then bind_key and bind_button, whose swaps keep a key or button from serving two actions. Saving
 * writes the same line format to a temporary file and renames it into place. Lookups compare names
 * exactly, so names must be canonical before they are bound; the parser sees to that for text.
 */
#include "platform/input/bindings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/input/key_names.h"

namespace lp {

namespace {

// Splits at any whitespace, so runs of blanks collapse and the carriage return of a CRLF line
// disappears.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Joins words[from] up to but not including words[to]. For {"handbrake", "Left", "Shift", "a"},
// the range 1 to 3 gives "Left Shift".
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

}  // namespace

// The table is filled directly, without the swap of bind_key, so a key or button entered twice
// here would stay with both actions. Keep the entries distinct.
Bindings Bindings::defaults() {
  Bindings b;
  auto set = [&](InputAction a, const char* key, const char* button) {
    b.bindings_[index(a)] = {key, button};
  };
  // The triggers and the left stick drive as analog inputs besides these.
  set(InputAction::kThrottle, "Up", "");
  set(InputAction::kBrake, "Space", "");
  set(InputAction::kReverse, "Down", "b");
  set(InputAction::kSteerLeft, "Left", "dpleft");
  set(InputAction::kSteerRight, "Right", "dpright");
  set(InputAction::kHandbrake, "Left Shift", "a");
  set(InputAction::kIndicatorLeft, "Q", "leftshoulder");
  set(InputAction::kIndicatorRight, "E", "rightshoulder");
  set(InputAction::kHazards, "H", "y");
  set(InputAction::kCamera, "C", "back");
  set(InputAction::kPause, "Escape", "start");
  set(InputAction::kHorn, "N", "x");
  set(InputAction::kLights, "L", "dpup");
  set(InputAction::kRespawn, "R", "dpdown");
  set(InputAction::kFullscreen, "F11", "");
  return b;
}

// The other holder receives this action's old key before that is overwritten. From the defaults,
// binding the horn to "L" gives the lights "N".
void Bindings::bind_key(InputAction action, const std::string& key) {
  Binding& mine = bindings_[index(action)];
  if (const auto other = action_of_key(key); other && *other != action) {
    bindings_[index(*other)].key = mine.key;
  }
  mine.key = key;
}

// An empty button matches no holder, so it only clears this action's own. If this action had no
// button, the one that loses its button is left with none: giving "a" to the throttle leaves the
// handbrake without a button.
void Bindings::bind_button(InputAction action, const std::string& button) {
  Binding& mine = bindings_[index(action)];
  if (const auto other = action_of_button(button); other && *other != action) {
    bindings_[index(*other)].button = mine.button;
  }
  mine.button = button;
}

std::optional<InputAction> Bindings::action_of_key(std::string_view key) const {
  for (const InputAction a : all_input_actions()) {
    if (!key.empty() && of(a).key == key) return a;
  }
  return std::nullopt;
}

std::optional<InputAction> Bindings::action_of_button(std::string_view button) const {
  for (const InputAction a : all_input_actions()) {
    // Several actions may have no button, so an empty name must not count as a match.
    if (!button.empty() && of(a).button == button) return a;
  }
  return std::nullopt;
}

std::string Bindings::line(InputAction action) const {
  const Binding& b = of(action);
  std::string out = std::string(input_action_name(action)) + " " + b.key;
  if (!b.button.empty()) out += " " + b.button;
  return out;
}

std::string Bindings::text() const {
  std::string out;
  for (const InputAction a : all_input_actions()) out += line(a) + "\n";
  return out;
}

std::optional<BindingLine> parse_binding_line(std::string_view line, std::string& error) {
  const std::vector<std::string> words = words_of(line);
  if (words.empty()) {
    error = "an empty binding";
    return std::nullopt;
  }
  const auto action = input_action_named(words[0]);
  if (!action) {
    error = "unknown action \"" + words[0] + "\"";
    return std::nullopt;
  }
  if (words.size() < 2) {
    error = "no key for " + words[0];
    return std::nullopt;
  }
  // With two words the second must be the key: "reverse b" binds the key B, not the button b. From
  // three words on, the last is tried as a button: "handbrake Left Shift a" gives both, while
  // "handbrake Left Shift" fails that test and falls through to the whole rest as the key.
  if (words.size() >= 3) {
    const auto button = canonical_button_name(words.back());
    const auto key = canonical_key_name(joined(words, 1, words.size() - 1));
    if (button && key) return BindingLine{*action, {*key, *button}};
  }
  const std::string rest = joined(words, 1, words.size());
  const auto key = canonical_key_name(rest);
  if (!key) {
    error = "unknown key \"" + rest + "\"";
    return std::nullopt;
  }
  return BindingLine{*action, {*key, ""}};
}

void Bindings::apply_text(std::string_view text, std::vector<std::string>& errors) {
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines are counted too, so the number in an error matches the line in the file.
    ++number;
    if (words_of(line).empty()) continue;
    std::string error;
    const auto parsed = parse_binding_line(line, error);
    if (!parsed) {
      errors.push_back("line " + std::to_string(number) + ": " + error);
      continue;
    }
    // Both bindings are replaced, so a line without a button takes the action's button away: "horn
    // L" clears the horn's "x" as well as swapping keys with the lights. In a file with distinct
    // keys and buttons, later lines only take them from actions not yet read, so each action ends
    // with what its line says.
    bind_key(parsed->action, parsed->binding.key);
    bind_button(parsed->action, parsed->binding.button);
  }
}

Bindings Bindings::load(const std::filesystem::path& file, std::vector<std::string>& errors) {
  Bindings b = defaults();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return b;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that could not be opened shows up here. An empty one does not: copying no characters
  // marks `text` as failed, not `in`, and the defaults stand without an error.
  if (!in) {
    errors.push_back("cannot be read");
    return b;
  }
  b.apply_text(text.str(), errors);
  return b;
}

bool Bindings::save(const std::filesystem::path& file, std::string& error) const {
  std::filesystem::path temp = file;
  // The suffix is added to the full name, so the temporary file lies in the same directory and the
  // rename stays within one file system.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text();
    // Pushes buffered text out now, so that a full disk is noticed by the test below and not after
    // the old file has been replaced.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  // The stream was closed at the end of the block above, so the whole text is in the file before
  // it takes the old one's place.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error =
        "cannot rename " + temp.string() + " to " + file.filename().string() + ": " + ec.message();
    // The message is already built, so `ec` can be reused here; removing the file first would
    // overwrite the reason.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace lp
