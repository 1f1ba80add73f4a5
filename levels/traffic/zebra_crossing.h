// ZebraCrossing: what a "Zebra" volume needs to judge the crossing - a
// marker on the crossing's middle line, facing the way the car goes, and how
// far the carriageway reaches either side of the road's centre. The walkers
// are the volume's children 0 and 1; one is on the crossing while it is on
// the carriageway. A "Zebra" volume without one starts its walkers and
// judges nothing, as does one without its marker.
//
// Scene file (on the "Zebra" volume):
//   { "type": "ZebraCrossing", "crossing": "Levels/Level4/Crossing/Zebra/Line",
//     "halfWidth": 4, "reach": 24 }
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"

namespace lplate {

class ZebraCrossing : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "ZebraCrossing";
  static void describe(lp::ClassBuilder<ZebraCrossing>& c);

  lp::ObjectRef crossing;
  float halfWidth = 4.0f;  // m, the road's centre to the kerb
  float reach = 24.0f;     // m before the crossing in which standing still is stopping for it

  // A walker is on the carriageway of the crossing.
  bool walker_on() const;
  // How far `car` is past the crossing's middle line, m; before it, negative.
  float past(const glm::vec3& car) const;
};

}  // namespace lplate
