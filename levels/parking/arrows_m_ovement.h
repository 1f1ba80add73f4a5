// ArrowsMOvement: scrolls the arrow strip's texture backwards, 0.6 texture
// widths per second of game time since the app started.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class ArrowsMOvement : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "ArrowsMOvement";
  static void describe(lp::ClassBuilder<ArrowsMOvement>&) {}

  static constexpr float kSpeed = -0.6f;  // texture widths per second

  void start() override {}
  void update() override;
};

}  // namespace lplate
