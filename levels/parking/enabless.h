// enabless: switches an environment object on 0.01 s of game time after
// the scene starts.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class enabless : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "enabless";
  static void describe(lp::ClassBuilder<enabless>& c);

  lp::ObjectRef Env;

  static constexpr double kDelay = 0.01;  // s

  void awake() override;
  void Enabler();
};

}  // namespace lplate
