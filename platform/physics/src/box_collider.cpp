/*
 * Exposes a box's fields to the engine by name and enters or leaves the world's PhysicsScene as
 * the component is enabled or disabled; the scene makes the shape later, in a fixed step.
 */
#include "platform/physics/box_collider.h"

#include "platform/engine/world.h"
#include "platform/physics/physics_scene.h"

namespace lp {

void BoxCollider::describe(ClassBuilder<BoxCollider>& c) {
  c.field("size", &BoxCollider::size);
  c.field("center", &BoxCollider::center);
  c.field("isTrigger", &BoxCollider::is_trigger);
}

void BoxCollider::on_enable() {
  if (auto* scene = world().find_service<PhysicsScene>()) {
    scene->add(*this);
  } else {
    log().error("BoxCollider on '" + owner().path() + "': this world has no physics");
  }
}

void BoxCollider::on_disable() {
  if (auto* scene = world().find_service<PhysicsScene>()) scene->remove(*this);
}

}  // namespace lp
