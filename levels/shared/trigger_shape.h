// Disarming a trigger volume by switching off its trigger shapes, so that it
// never reports again while the volume itself stays in the scene.
#pragma once

#include "platform/engine/object.h"

namespace lplate {

// Switches off every trigger BoxCollider on `volume`; raises lp::Fault when
// it has none.
void switch_off_trigger(lp::Object& volume);

// Makes the Rigidbody of `car` kinematic (frozen) or dynamic; raises
// lp::Fault when it has none.
void set_kinematic(lp::Object& car, bool kinematic);

}  // namespace lplate
