// StarRow: a row of star images (its object's children) showing a number
// of stars earned: the first `stars` children filled and gold, the rest
// hollow and dim (the count shows in shape, not only in colour), as on a
// parking result or beside a won level on the level map.
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class StarRow : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "StarRow";
  static void describe(lp::ClassBuilder<StarRow>& c);

  int shown = 0;  // the stars shown, as last set

  void show(int stars);
};

}  // namespace lplate
