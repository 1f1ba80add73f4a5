// Clocks: the device's local time of day on a 3D text ("21:15:00").
#pragma once

#include <string>

#include "platform/device/local_clock.h"
#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class Clocks : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Clocks";
  static void describe(lp::ClassBuilder<Clocks>& c);

  lp::Ref<lp::Text3D> ClockText;  // taken from the component's own object at creation

  void awake() override;
  void update() override;

 private:
  // n in decimal, padded on the left with "0" to two characters.
  static std::string LeadingZero(int n);

  // The text for the time it was made at, made again only when the time changes (once a
  // second) rather than in every frame.
  std::string shown_;
  lp::LocalTime shown_at_;
};

}  // namespace lplate
