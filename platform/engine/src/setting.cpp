/*
 * Finds a setting by key and lays out help text for a table that the caller owns.
 */
#include "platform/engine/setting.h"

#include <algorithm>

namespace lp {

// The result points into the caller's table; null when no key matches.
const Setting* find_setting(std::span<const Setting> settings, std::string_view key) {
  const auto it = std::find_if(settings.begin(), settings.end(),
                               [&](const Setting& s) { return s.key == key; });
  return it == settings.end() ? nullptr : &*it;
}

std::string settings_help(std::span<const Setting> settings, std::size_t width) {
  // width is a minimum: with 4 asked and a longest key of 7, types start after 11 characters.
  for (const Setting& s : settings) width = std::max(width, s.key.size());
  std::string out;
  for (const Setting& s : settings) {
    out += "  " + std::string(s.key) + std::string(width - s.key.size() + 2, ' ') +
           std::string(s.type) + ", default " + std::string(s.default_value) + " (" +
           std::string(s.allowed) + "): " + std::string(s.help) + "\n";
  }
  return out;
}

}  // namespace lp
