// SceneLoad: loads the menu as soon as its scene starts. The game's own
// scene flow does not need it; a scene can carry it to send the player back
// to the menu.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class SceneLoad : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "SceneLoad";
  static void describe(lp::ClassBuilder<SceneLoad>&) {}
  void start() override;
};

}  // namespace lplate
