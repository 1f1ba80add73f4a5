#include "levels/traffic/signal_approach.h"

#include <glm/geometric.hpp>

#include "platform/engine/object.h"

namespace lplate {

void SignalApproach::describe(lp::ClassBuilder<SignalApproach>& c) {
  c.field("cycle", &SignalApproach::cycle);
  c.field("stopLine", &SignalApproach::stopLine);
}

const std::optional<SignalApproach::Crossing>& SignalApproach::watch(const glm::vec3& car) {
  if (crossed_) return crossed_;
  const lp::Object& line = *stopLine;
  // Past the line: ahead of it along the way in. A car put down beyond it
  // (it came faster than a step) crossed it on this step.
  if (glm::dot(car - line.position(), line.forward()) >= 0.0f) {
    crossed_ = Crossing{cycle->lamp(), cycle->lamp_on_for()};
  }
  return crossed_;
}

}  // namespace lplate
