// WalkCycle: a person's legs and arms swinging as it walks. Each frame it
// measures how fast its object goes over the ground (world XZ) and swings
// the `legs` and `arms` (pivot objects at the hips and shoulders, their
// shapes hanging below them) about their local X: the legs in turn, each arm
// with the opposite leg, `swing` degrees either way at a walk, one stride
// (a step of each leg) every `stride` metres. Standing, they hang straight.
// Nothing but the look changes.
//
// Scene file:
//   { "type": "WalkCycle", "legs": ["Walker/LegL", "Walker/LegR"],
//     "arms": ["Walker/ArmL", "Walker/ArmR"], "stride": 1.4, "swing": 28 }
#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace lp {

class WalkCycle : public Component {
 public:
  static constexpr std::string_view kClassName = "WalkCycle";
  static void describe(ClassBuilder<WalkCycle>& c);

  std::vector<ObjectRef> legs;  // left, right
  std::vector<ObjectRef> arms;  // left, right
  float stride = 1.4f;          // metres a left and a right step carry it
  float swing = 28.0f;          // degrees each way at a walk

  void update() override;

 private:
  std::optional<glm::vec3> last_;  // where it was at the last frame
  float phase_ = 0.0f;             // radians, a stride a turn
  float amount_ = 0.0f;            // 0 standing .. 1 walking, eased
};

}  // namespace lp
