// The names of keys and controller buttons: SDL's own (SDL_GetKeyName:
// "Up", "Left Shift", "W", "Space"; SDL_GameControllerGetStringForButton:
// "a", "leftshoulder", "dpleft"), as the bindings file and the command line
// write them and the Controls panel shows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lp {

// The name SDL gives the key that `name` names (SDL_GetKeyFromName, which
// takes any case: "left shift", "w"); none when it names no key.
std::optional<std::string> canonical_key_name(std::string_view name);
// The same for a game controller's button ("A" is "a"); none for other names.
std::optional<std::string> canonical_button_name(std::string_view name);

// The names of an SDL keycode (SDL_Keycode) and of a controller button
// (SDL_GameControllerButton); empty for an unknown one.
std::string key_name_of(int keycode);
std::string button_name_of(int button);

}  // namespace lp
