// BoxCollider: a box on the ground plane, solid or a trigger volume.
//
// The box is `size` (in the object's local units, scaled by the object) around `center`; only
// its X and Z extents take part, Y is the ground's up. It belongs to the body of the nearest
// active Rigidbody on its object or above it, or else to a static body of its own that follows
// the object. A trigger reports on_trigger_enter / _stay / _exit to the components of its object
// and of every object whose solid colliders under a Rigidbody enter it, after each fixed step.
// Disabling the collider, or deactivating its object, ends its contacts without an exit.
// Changes take effect at the next fixed step; the fields are set through their setters, so that
// the physics places again only the boxes that changed or moved.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/physics/physics_world.h"

namespace lp {

class PhysicsScene;

class BoxCollider : public Component {
 public:
  static constexpr std::string_view kClassName = "BoxCollider";
  static void describe(ClassBuilder<BoxCollider>& c);

  glm::vec3 size() const { return size_; }
  void set_size(const glm::vec3& size);
  glm::vec3 center() const { return center_; }
  void set_center(const glm::vec3& center);
  bool is_trigger() const { return is_trigger_; }
  void set_trigger(bool is_trigger);

  // The shape while the component is active and simulated; an id of no shape otherwise.
  ShapeId shape() const { return shape_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsScene;
  void changed();

  glm::vec3 size_{1.0f, 1.0f, 1.0f};
  glm::vec3 center_{0.0f, 0.0f, 0.0f};
  bool is_trigger_ = false;
  std::uint64_t key_ = 0;  // its record in the scene's physics; 0 while not simulated
  ShapeId shape_;
};

}  // namespace lp
