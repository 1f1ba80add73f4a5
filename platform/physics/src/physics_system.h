// The System that runs a PhysicsScene in the World's fixed steps.
#pragma once

#include <memory>
#include <utility>

#include "platform/engine/system.h"
#include "platform/physics/physics_scene.h"

namespace lp {

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(std::shared_ptr<PhysicsScene> scene) : scene_(std::move(scene)) {}
  void fixed_step(World& world) override { scene_->fixed_step(world); }

 private:
  std::shared_ptr<PhysicsScene> scene_;  // shared with the World's services
};

}  // namespace lp
