// Setting: one setting, declared once where it is read - its key, its type, its default,
// the values it takes and a line of help. Readers and writers name the declaration
// (kAdsLatency.key), never the key's text, and `lplate --help` lists every declaration.
// Each layer declares its own: the game's player settings (kept in the progress store),
// the device's and the simulated SDKs' (which a run is given before it starts, and the
// automation's commands change as it runs).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lp {

struct Setting {
  std::string_view key;
  std::string_view type;           // "switch" (on, off), "int", "float", "seconds", "word", "text"
  std::string_view default_value;  // as a player or a script writes it
  std::string_view allowed;        // "on, off", "0.0 to 1.0", a list "ok, fail"
  std::string_view help;
};

// The declaration of `key` among `settings`, or null.
const Setting* find_setting(std::span<const Setting> settings, std::string_view key);

// One line per setting, `  KEY  TYPE, default DEFAULT (ALLOWED): HELP`, the keys in a column
// `width` wide (at least the longest key's).
std::string settings_help(std::span<const Setting> settings, std::size_t width = 0);

}  // namespace lp
