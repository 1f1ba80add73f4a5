#include "platform/ui/sprite_look.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace lp {

namespace {

std::string lower(std::string_view name) {
  std::string s(name);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool has(std::string_view name, std::string_view word) {
  return name.find(word) != std::string_view::npos;
}

bool has_any(std::string_view name, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return has(name, w); });
}

// The words of a name, lower-case: split at anything but letters and at
// each capital that follows a small letter ("GreenBtn", "start_button_red").
std::vector<std::string> name_words(std::string_view name) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const bool boundary =
        !std::isalpha(c) ||
        (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])));
    if (boundary && !words.back().empty()) words.emplace_back();
    if (std::isalpha(c)) words.back() += static_cast<char>(std::tolower(c));
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The icon the sprite art draws for a name that is none of its other pictures: the first of
// these words it holds; empty for none.
std::string_view icon_word(const std::string& name) {
  for (std::string_view icon :
       {"steering", "clock", "circle", "dot",     "round", "dial",  "gauge",
        "coin",     "star",  "lock",   "play",    "pause", "close", "cross",
        "check",    "tick",  "gear",   "setting", "sound", "music", "speaker",
        "volume",   "home",  "plus",   "add",     "minus", "heart", "life"}) {
    // "player" (player1, playerPhoto) names a person, not the play symbol.
    if (has(name, icon) && !(icon == "play" && has(name, "player"))) return icon;
  }
  return {};
}

}  // namespace

SpriteRole sprite_role(std::string_view raw) {
  const std::string name = lower(raw);
  // In the order the sprite art tries its rules: the first that matches draws the sprite.
  if (name.empty()) return SpriteRole::kPlate;
  if (name.starts_with("sign_")) return SpriteRole::kIcon;
  if (has_any(name, {"logo", "bay", "junction", "vehicle", "emoji"})) return SpriteRole::kIcon;
  if (has_any(name, {"background", "bg"})) return SpriteRole::kPlate;
  if (has(name, "arrow")) return SpriteRole::kIcon;
  if (has_any(name, {"btn", "button", "panel", "popup", "frame", "window", "card", "bar"})) {
    return SpriteRole::kPlate;
  }
  return icon_word(name).empty() ? SpriteRole::kPlate : SpriteRole::kIcon;  // else rounded
}

bool sprite_is_disc(std::string_view raw) {
  const std::string name = lower(raw);
  if (sprite_role(name) != SpriteRole::kIcon || has(name, "arrow") || name.starts_with("sign_") ||
      has_any(name, {"logo", "bay", "junction", "vehicle"})) {
    return false;
  }
  if (has(name, "emoji")) return true;
  const std::string_view icon = icon_word(name);
  return icon == "clock" || icon == "circle" || icon == "dot" || icon == "round" ||
         icon == "dial" || icon == "gauge" || icon == "coin";
}

Color sprite_paint(std::string_view name, std::string_view* word) {
  struct ColourWord {
    std::string_view word;
    Color paint;
  };
  static constexpr ColourWord kColours[] = {
      {"red", {0.90f, 0.22f, 0.27f, 1}},    {"green", {0.20f, 0.66f, 0.40f, 1}},
      {"blue", {0.24f, 0.48f, 0.80f, 1}},   {"yellow", {1.0f, 0.82f, 0.25f, 1}},
      {"orange", {0.96f, 0.55f, 0.20f, 1}}, {"purple", {0.52f, 0.32f, 0.78f, 1}},
      {"grey", {0.55f, 0.58f, 0.62f, 1}},   {"gray", {0.55f, 0.58f, 0.62f, 1}},
      {"black", {0.12f, 0.12f, 0.14f, 1}},
  };
  for (const std::string& w : name_words(name)) {
    for (const ColourWord& c : kColours) {
      if (w != c.word) continue;
      if (word) *word = c.word;
      return c.paint;
    }
  }
  return {};
}

Color sprite_ink(std::string_view raw) {
  const std::string name = lower(raw);
  if (!name.starts_with("sign_")) {
    if (has(name, "logo")) return {0.16f, 0.2f, 0.27f, 1};  // the steering wheel's rim
    // The pictures' asphalt round their bays and roads.
    if (has(name, "bay") || has(name, "junction")) return {0.29f, 0.31f, 0.35f, 1};
  }
  return sprite_paint(raw);
}

}  // namespace lp
