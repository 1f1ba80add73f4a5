/*
 * Changes the physics of scene objects in place: it disables a volume's trigger boxes, or switches
 * a car's body between frozen and simulated. Both functions raise a fault when the needed
 * component is absent.
 */
#include "levels/shared/trigger_shape.h"

#include "platform/engine/fault.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace lplate {

void switch_off_trigger(lp::Object& volume) {
  bool found = false;
  for (const auto& c : volume.components()) {
    auto* box = dynamic_cast<lp::BoxCollider*>(c.get());
    // Solid boxes on the same volume stay enabled, so it can still be bumped into.
    if (!box || !box->alive() || !box->is_trigger()) continue;
    box->set_enabled(false);
    found = true;
  }
  if (!found) lp::raise_fault(volume.path() + " has no trigger shape");
}

void set_kinematic(lp::Object& car, bool kinematic) {
  auto* body = car.get_component<lp::Rigidbody>();
  if (!body) lp::raise_fault(car.path() + " has no Rigidbody");
  body->kinematic = kinematic;
}

}  // namespace lplate
