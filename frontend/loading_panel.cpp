/*
 * Counts up in a sequence begun by start, writing each new Value to LoadText.
 */
#include "frontend/loading_panel.h"

#include <string>

namespace lplate {

void LoadingPanel::describe(lp::ClassBuilder<LoadingPanel>& c) {
  c.field("LoadText", &LoadingPanel::LoadText);
  c.field("Value", &LoadingPanel::Value);
}

void LoadingPanel::start() {
  start_sequence(Count(), "Count");
}

lp::Sequence LoadingPanel::Count() {
  for (int step = 0; step < kSteps; ++step) {
    // Waiting first means the scene's own text stays for 0.03 s before 2 appears.
    co_await lp::Wait{kInterval};
    Value += kStep;
    LoadText->text = std::to_string(Value);
  }
}

}  // namespace lplate
