// LecelLoadController: shows the chosen parking level and puts the car at
// its start. All ten level roots live in scene 2; at every load of the scene
// one of them is switched on, and from level 2 on the car is moved to that
// level's placement marker (level 1 keeps the car where the scene put it).
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace lplate {

class LecelLoadController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "LecelLoadController";
  static void describe(lp::ClassBuilder<LecelLoadController>& c);

  static std::shared_ptr<LecelLoadController> Instance;

  std::vector<lp::ObjectRef> levels;     // level roots, index = level number - 1
  std::vector<lp::ObjectRef> PlayerPos;  // start poses, index = level number - 1; 0 unused

  void awake() override;
  void selectLevel();
};

}  // namespace lplate
