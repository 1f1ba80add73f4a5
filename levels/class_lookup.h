// Reaching a game class by its name: its class-wide reference, a field, an
// operation. Level code uses it for classes of the other mode or of the
// front end that it must not depend on at build time (GamePlayController,
// DrivingPlayerController, playerSelection).
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace lp {
class World;
}

namespace lplate {

// The live component the class-wide reference of `class_name` holds, or
// nullptr when the class is not registered, its reference is unset or the
// component was removed. `alive` false also accepts a removed component
// (whose plain fields stay readable, as the carry-over's do).
lp::Component* class_instance(const lp::World& world, std::string_view class_name,
                              bool alive = true);
// The same, raising lp::Fault "no <class>.<reference>" when there is none.
lp::Component& require_instance(const lp::World& world, std::string_view class_name,
                                std::string_view reference, bool alive = true);

// An int field, by name, of the component that class-wide reference holds;
// raises lp::Fault when there is none, or for a field the class does not
// have or that is not an int.
int instance_int_field(const lp::World& world, std::string_view class_name,
                       std::string_view reference, std::string_view field, bool alive = true);

// The player car: the object of PlayerController.Intance (parking levels)
// or of DrivingPlayerController.Instance (traffic levels), whichever is
// live; unset when neither is.
lp::ObjectRef player_car(const lp::World& world);

}  // namespace lplate
