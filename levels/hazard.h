// Hazard: what a "Death" volume stands for, as the fail panel names it
// ("Fell into the pit", "Hit a pedestrian"). A "Death" volume without one
// fails the level all the same, under kUnnamed.
//
// Scene file:
//   { "type": "Hazard", "reason": "Hit oncoming traffic" }
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace lplate {

class Hazard : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Hazard";
  static void describe(lp::ClassBuilder<Hazard>& c);

  static constexpr std::string_view kUnnamed = "Crashed";

  std::string reason;

  // The reason the hazard on `volume` gives, kUnnamed without one.
  static std::string reason_of(const lp::Object& volume);
};

}  // namespace lplate
