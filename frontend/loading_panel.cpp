/*
 * Counts the loading text and bar up in timed steps. start() draws the bar for the initial Value
 * before the first wait.
 */
#include "frontend/loading_panel.h"

#include <algorithm>
#include <string>

namespace lplate {

void LoadingPanel::describe(lp::ClassBuilder<LoadingPanel>& c) {
  c.field("LoadText", &LoadingPanel::LoadText);
  c.field("Value", &LoadingPanel::Value);
  c.field("Fill", &LoadingPanel::Fill);
  c.field("FillWidth", &LoadingPanel::FillWidth);
}

void LoadingPanel::start() {
  show_fill();
  start_sequence(Count(), "Count");
}

void LoadingPanel::show_fill() {
  // The clamp keeps the bar inside its frame: Value 120 draws the same width as 100.
  if (Fill) Fill->size.x = FillWidth * static_cast<float>(std::clamp(Value, 0, 100)) / 100.0f;
}

lp::Sequence LoadingPanel::Count() {
  for (int step = 0; step < kSteps; ++step) {
    co_await lp::Wait{kInterval};
    Value += kStep;
    LoadText->text = std::to_string(Value);
    show_fill();
  }
}

}  // namespace lplate
