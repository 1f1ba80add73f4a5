// coinCounter: shows the stored coin balance (" 1500"), read every frame.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class coinCounter : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "coinCounter";
  static void describe(lp::ClassBuilder<coinCounter>& c);

  lp::Ref<lp::Text> CoinText;

  void start() override;
  void update() override;

 private:
  void show();
};

}  // namespace lplate
