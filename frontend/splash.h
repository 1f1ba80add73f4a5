// Splash: the first scene's only behaviour. Shows for 1.5 s of game time,
// then loads the menu.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class Splash : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Splash";
  static void describe(lp::ClassBuilder<Splash>&) {}
  void start() override;

 private:
  lp::Sequence ShowThenLoadMenu();
};

}  // namespace lplate
