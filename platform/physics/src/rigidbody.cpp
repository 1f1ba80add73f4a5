/*
 * Adds the body to its world's PhysicsScene while the component is enabled, and passes velocity
 * and force calls on to the PhysicsWorld. Those calls go through physics(), and when it gives null
 * the getters return zero while the setters and forces do nothing. Only x and z cross over: y is
 * dropped on the way in and is 0 on the way out.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_scene.h"

namespace lp {

void Rigidbody::describe(ClassBuilder<Rigidbody>& c) {
  c.field("isKinematic", &Rigidbody::kinematic);
  c.field("mass", &Rigidbody::mass);
  c.field("drag", &Rigidbody::drag);
  c.field("angularDrag", &Rigidbody::angular_drag);
}

void Rigidbody::on_enable() {
  if (auto* scene = world().find_service<PhysicsScene>()) {
    scene->add(*this);
  } else {
    log().error("Rigidbody on '" + owner().path() + "': this world has no physics");
  }
}

void Rigidbody::on_disable() {
  if (auto* scene = world().find_service<PhysicsScene>()) scene->remove(*this);
}

PhysicsWorld* Rigidbody::physics() const {
  // Tested before world() is used, so body_ is not handed to the PhysicsWorld while key_ is zero
  // or the component is no longer alive.
  if (key_ == 0 || !alive()) return nullptr;
  auto* scene = world().find_service<PhysicsScene>();
  return scene == nullptr ? nullptr : &scene->physics();
}

glm::vec3 Rigidbody::velocity() const {
  PhysicsWorld* p = physics();
  if (p == nullptr) return glm::vec3(0.0f);
  const PlaneVector v = p->linear_velocity(body_);
  return {v.x, 0.0f, v.z};
}

void Rigidbody::set_velocity(const glm::vec3& velocity) {
  if (PhysicsWorld* p = physics()) p->set_linear_velocity(body_, {velocity.x, velocity.z});
}

float Rigidbody::angular_velocity() const {
  PhysicsWorld* p = physics();
  return p == nullptr ? 0.0f : p->angular_velocity(body_);
}

void Rigidbody::set_angular_velocity(float yaw_rate) {
  if (PhysicsWorld* p = physics()) p->set_angular_velocity(body_, yaw_rate);
}

void Rigidbody::add_force(const glm::vec3& force) {
  if (PhysicsWorld* p = physics()) p->apply_force_to_center(body_, {force.x, force.z});
}

void Rigidbody::add_force_at(const glm::vec3& force, const glm::vec3& world_point) {
  if (PhysicsWorld* p = physics()) {
    // The height of the point is lost: (3, 2, 5) acts at x 3, z 5.
    p->apply_force(body_, {force.x, force.z}, {world_point.x, world_point.z});
  }
}

}  // namespace lp
