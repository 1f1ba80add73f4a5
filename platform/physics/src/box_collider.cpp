/*
 * Keeps a box's settings and tells the world's PhysicsScene when they change or the collider comes
 * or goes; the simulating is done there.
 */
#include "platform/physics/box_collider.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_scene.h"

namespace lp {

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
  c.field("size", &BoxCollider::size, &BoxCollider::set_size);
  c.field("center", &BoxCollider::center, &BoxCollider::set_center);
  c.field("isTrigger", &BoxCollider::is_trigger, &BoxCollider::set_trigger);
}

// The new value is not compared with the old, so setting the same size again still notifies the
// scene.
void BoxCollider::set_size(const glm::vec3& size) {
  size_ = size;
  changed();
}

void BoxCollider::set_center(const glm::vec3& center) {
  center_ = center;
  changed();
}

void BoxCollider::set_trigger(bool is_trigger) {
  is_trigger_ = is_trigger;
  changed();
}

void BoxCollider::changed() {
  if (key_ == 0) return;  // the box is made when the collider joins the physics
  if (auto* scene = world().find_service<PhysicsScene>()) scene->changed(*this);
}

void BoxCollider::on_enable() {
  if (auto* scene = world().find_service<PhysicsScene>()) {
    scene->add(*this);
  } else {
    // Without a scene key_ stays 0, so later setters only store their values.
    log().error("BoxCollider on '" + owner().path() + "': this world has no physics");
  }
}

void BoxCollider::on_disable() {
  // A world without physics is passed over silently here, since on_enable() has already logged it.
  if (auto* scene = world().find_service<PhysicsScene>()) scene->remove(*this);
}

}  // namespace lp
