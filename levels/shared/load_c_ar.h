// LoadCAr: activates the parking scene's copy of the car chosen in the
// garage. Players holds one car per garage car, in garage order, all
// inactive in the scene; only the chosen one is ever switched on.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class LoadCAr : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LoadCAr";
  static void describe(lp::ClassBuilder<LoadCAr>& c);

  static std::shared_ptr<LoadCAr> Instance;

  std::vector<lp::ObjectRef> Players;  // index = garage car (0 to 3)
  lp::ObjectRef ActiveCar;             // the car of this run; unset until the start step

  void start() override;
};

}  // namespace lplate
