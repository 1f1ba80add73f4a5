/*
 * Works out the lit lamp from elapsed game time alone and touches the lamp objects only when the
 * answer changes. Start resets the clock and shows the first lamp.
 */
#include "levels/traffic_light_cycle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/fault.h"
#include "platform/engine/world.h"

namespace lplate {

void TrafficLightCycle::describe(lp::ClassBuilder<TrafficLightCycle>& c) {
  c.field("heads", &TrafficLightCycle::heads);
  c.field("redTime", &TrafficLightCycle::redTime);
  c.field("greenTime", &TrafficLightCycle::greenTime);
  c.field("amberTime", &TrafficLightCycle::amberTime);
  c.field("offset", &TrafficLightCycle::offset);
}

TrafficLightCycle::Lamp TrafficLightCycle::lamp_at(double seconds) const {
  const double red = std::max(0.0f, redTime);
  const double green = std::max(0.0f, greenTime);
  const double period = red + green + std::max(0.0f, amberTime);
  // With all times zero or negative there is no cycle, and fmod needs a nonzero period.
  if (!(period > 0.0)) return Lamp::kRed;
  double p = std::fmod(seconds + offset, period);
  // fmod keeps the sign: with times 8, 4, 2 and offset -5, second 3 gives -2, which becomes 12,
  // amber.
  if (p < 0.0) p += period;
  if (p < red) return Lamp::kRed;
  if (p < red + green) return Lamp::kGreen;
  return Lamp::kAmber;
}

void TrafficLightCycle::start() {
  elapsed_ = 0;
  show(lamp_at(0.0));
}

void TrafficLightCycle::update() {
  elapsed_ += time().frame_scaled;
  const Lamp now = lamp_at(lp::to_seconds(elapsed_));
  if (now != lamp_) show(now);
}

void TrafficLightCycle::show(Lamp lamp) {
  lamp_ = lamp;
  const int on = static_cast<int>(lamp);
  for (const lp::ObjectRef& head : heads) {
    // Lamp values double as child indices, so they must match the order of the lamps in a head.
    for (int k = 0; k < 3; ++k) head->child(k)->set_active(k == on);
  }
}

}  // namespace lplate
