// The game's scenes by build index, and the files they are built from.
#pragma once

#include <array>
#include <string_view>

namespace lplate {

enum SceneIndex : int {
  kSplashScene = 0,   // splash, persistent start-up objects
  kMenuScene = 1,     // main menu, garages, mode choice, level maps
  kModeOneScene = 2,  // the ten parking levels
  kModeTwoScene = 3,  // the five traffic-school levels
};

// Scene files under assets/scenes/, in build-index order.
inline constexpr std::array<std::string_view, 4> kSceneFiles = {"splash.json", "menu.json",
                                                                "mode_one.json", "mode_two.json"};

}  // namespace lplate
