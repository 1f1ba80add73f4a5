// EarnedStars: the stars of the parking result, on the StarRow of its own
// object: shown as the panel shows, from the hits taken in the level (3 for
// none, 2 for one, 1 for two; core/level_stars.h).
#pragma once

#include "platform/engine/component.h"

namespace lplate {

class EarnedStars : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "EarnedStars";
  static void describe(lp::ClassBuilder<EarnedStars>& c);

  void on_enable() override;
};

}  // namespace lplate
