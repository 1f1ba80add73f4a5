// MovingArrows: scrolls the arrow strip's texture forwards, 0.7 texture
// widths per second of game time since the app started.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class MovingArrows : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "MovingArrows";
  static void describe(lp::ClassBuilder<MovingArrows>&) {}

  static constexpr float kSpeed = 0.7f;  // texture widths per second

  void update() override;
};

}  // namespace lplate
