/*
 * Converts SDL's key and button codes to names, and brings a given name to SDL's own spelling by
 * looking up its code and naming that code again.
 */
#include "platform/input/key_names.h"

#include <SDL.h>

namespace lp {

std::optional<std::string> canonical_key_name(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // SDL needs a terminated string, which a string_view need not be.
  const std::string n(name);
  const SDL_Keycode key = SDL_GetKeyFromName(n.c_str());
  if (key == SDLK_UNKNOWN) return std::nullopt;
  // "a" and "A" find the same keycode, which SDL names "A", so either spelling yields "A".
  std::string canonical = key_name_of(key);
  if (canonical.empty()) return std::nullopt;
  return canonical;
}

std::optional<std::string> canonical_button_name(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const std::string n(name);
  const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(n.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return button_name_of(button);
}

std::string key_name_of(int keycode) {
  const char* name = SDL_GetKeyName(keycode);
  return name ? name : "";
}

std::string button_name_of(int button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  return name ? name : "";
}

}  // namespace lp
