// LoadingPanel: the count on the menu's loading panel. It starts when the
// menu shows the panel after a level is chosen, and counts 2, 4, ... 100,
// one step every 0.03 s, so that 100 shows 1.5 s after the panel and stays
// until the level scene replaces the menu (2.3 s or 2.5 s after the choice).
// The bar's fill (`Fill`, a Rect grown from its left edge) is as wide as the
// count's share of 100 of the bar's `FillWidth` reference pixels.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lplate {

class LoadingPanel : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LoadingPanel";
  static void describe(lp::ClassBuilder<LoadingPanel>& c);

  lp::Ref<lp::Text> LoadText;  // the bare number
  int Value = 0;               // the count; the scene starts it at 0 so that it ends at 100
  lp::Ref<lp::Rect> Fill;      // the progress bar's fill
  float FillWidth = 0.0f;      // reference pixels at 100

  void start() override;

 private:
  static constexpr int kSteps = 50;
  static constexpr int kStep = 2;            // added per step
  static constexpr double kInterval = 0.03;  // s before each step

  lp::Sequence Count();
  void show_fill();
};

}  // namespace lplate
