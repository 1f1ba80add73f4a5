/*
 * Counts scaled game time and derives the lit lamp from it, switching the heads' children only
 * when the lamp changes. start() zeroes the count and lights the first lamp; update() adds each
 * frame's time and looks the lamp up again through phase_at().
 */
#include "levels/traffic/traffic_light_cycle.h"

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

namespace {

struct Phase {
  TrafficLightCycle::Lamp lamp;
  double on_for;  // s since that lamp came on
};

Phase phase_at(const TrafficLightCycle& c, double seconds) {
  const double red = std::max(0.0f, c.redTime);
  const double green = std::max(0.0f, c.greenTime);
  const double period = red + green + std::max(0.0f, c.amberTime);
  // With no time above zero there is no period to divide by, so red stands.
  if (!(period > 0.0)) return {TrafficLightCycle::Lamp::kRed, 0.0};
  double p = std::fmod(seconds + c.offset, period);
  // fmod keeps the sign of the sum: at times 8, 4 and 2 with offset -3, second 0 gives -3, lifted
  // to 11, which is green for 3 s.
  if (p < 0.0) p += period;
  if (p < red) return {TrafficLightCycle::Lamp::kRed, p};
  if (p < red + green) return {TrafficLightCycle::Lamp::kGreen, p - red};
  return {TrafficLightCycle::Lamp::kAmber, p - red - green};
}

}  // namespace

TrafficLightCycle::Lamp TrafficLightCycle::lamp_at(double seconds) const {
  return phase_at(*this, seconds).lamp;
}

double TrafficLightCycle::lamp_on_for() const {
  return phase_at(*this, lp::to_seconds(elapsed_)).on_for;
}

void TrafficLightCycle::start() {
  elapsed_ = 0;
  // Shown without comparing, since update() would skip a first lamp equal to the default red.
  show(lamp_at(0.0));
}

void TrafficLightCycle::update() {
  elapsed_ += time().frame_scaled;
  const Lamp now = lamp_at(lp::to_seconds(elapsed_));
  if (now != lamp_) show(now);
}

void TrafficLightCycle::show(Lamp lamp) {
  lamp_ = lamp;
  // The enum's values serve as child indices, so they follow the heads' layout, not the cycle's
  // order.
  const int on = static_cast<int>(lamp);
  for (const lp::ObjectRef& head : heads) {
    for (int k = 0; k < 3; ++k) head->child(k)->set_active(k == on);
  }
}

}  // namespace lplate
