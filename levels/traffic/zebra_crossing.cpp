/*
 * Measures positions against the marker's axes: sideways to tell whether a walker is on the
 * carriageway, forwards for how far the car has come.
 */
#include "levels/traffic/zebra_crossing.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/object.h"

namespace lplate {

void ZebraCrossing::describe(lp::ClassBuilder<ZebraCrossing>& c) {
  c.field("crossing", &ZebraCrossing::crossing);
  c.field("halfWidth", &ZebraCrossing::halfWidth);
  c.field("reach", &ZebraCrossing::reach);
}

// Needs `crossing` to be set, which ZebraRule checks before asking.
bool ZebraCrossing::walker_on() const {
  const lp::Object& line = *crossing;
  for (int i = 0; i < 2; ++i) {
    const lp::Object& walker = *owner().child(i);
    if (!walker.active_in_hierarchy()) continue;
    const float across = glm::dot(walker.position() - line.position(), line.right());
    // At half width 4, a walker exactly 4 m out counts as off.
    if (std::abs(across) < halfWidth) return true;
  }
  return false;
}

float ZebraCrossing::past(const glm::vec3& car) const {
  const lp::Object& line = *crossing;
  return glm::dot(car - line.position(), line.forward());
}

}  // namespace lplate
