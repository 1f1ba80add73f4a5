// Hazard: what a "Death" volume stands for, as the fail panel names it
// ("Fell into the pit", "Hit a pedestrian"). A "Death" volume without one
// fails the level all the same, under kUnnamed.
//
// `rule` is the rule the contact breaks, as results.jsonl names it
// ("zebra" for a walker on the crossing, "double-line" for the traffic met
// over the line); empty, it is a "hit".
//
// Scene file:
//   { "type": "Hazard", "reason": "Hit oncoming traffic", "rule": "double-line" }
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
  std::string rule;

  // The reason the hazard on `volume` gives, kUnnamed without one.
  static std::string reason_of(const lp::Object& volume);
  // The id of the rule the hazard on `volume` stands for, "hit" without one.
  static std::string rule_of(const lp::Object& volume);
};

}  // namespace lplate
