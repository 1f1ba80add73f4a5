/*
 * Keeps a formatted time string and assigns it to the 3D text on every update, even when the
 * string is unchanged.
 */
#include "levels/shared/clocks.h"

#include "platform/device/device.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"

namespace lplate {

void Clocks::describe(lp::ClassBuilder<Clocks>& c) {
  c.field("ClockText", &Clocks::ClockText);
}

void Clocks::awake() {
  auto text = owner().get_shared<lp::Text3D>();
  if (!text) lp::raise_fault(owner().path() + " has no Text3D");
  ClockText = text;
}

void Clocks::update() {
  const lp::LocalTime t = world().service<lp::Device>().clock().now();
  // The empty test forces the first build even if the clock happens to equal the initial
  // shown_at_.
  if (shown_.empty() || !(t == shown_at_)) {
    shown_ = LeadingZero(t.hour) + ":" + LeadingZero(t.minute) + ":" + LeadingZero(t.second);
    shown_at_ = t;
  }
  ClockText->text = shown_;
}

std::string Clocks::LeadingZero(int n) {
  std::string s = std::to_string(n);
  // 7 gives "7", so one zero goes in front: "07".
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
}

}  // namespace lplate
