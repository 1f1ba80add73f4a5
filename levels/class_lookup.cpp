/*
 * Finds a class by name in the world's registry and asks its class_ref for the component held
 * there. class_instance reports failure as nullptr; require_instance turns that into a fault, and
 * instance_int_field builds on it to read a field.
 */
#include "levels/class_lookup.h"

#include <string>

#include "platform/engine/fault.h"
#include "platform/engine/world.h"

namespace lplate {

lp::Component* class_instance(const lp::World& world, std::string_view class_name, bool alive) {
  const lp::ClassInfo* info = world.registry().find(class_name);
  if (!info || !info->class_ref) return nullptr;
  const auto c = info->class_ref();
  if (!c || (alive && !c->alive())) return nullptr;
  // The caller gets a plain pointer without ownership, so it must not be kept beyond the
  // component's life.
  return c.get();
}

lp::Component& require_instance(const lp::World& world, std::string_view class_name,
                                std::string_view reference, bool alive) {
  lp::Component* c = class_instance(world, class_name, alive);
  if (!c) lp::raise_fault("no " + std::string(class_name) + "." + std::string(reference));
  return *c;
}

int instance_int_field(const lp::World& world, std::string_view class_name,
                       std::string_view reference, std::string_view field, bool alive) {
  const lp::Component& c = require_instance(world, class_name, reference, alive);
  const std::string name(class_name);
  // find needs no null check here, because require_instance has already raised for an unregistered
  // class.
  const lp::FieldInfo* f = world.registry().find(class_name)->field(field);
  if (!f) lp::raise_fault(name + " has no field " + std::string(field));
  const lp::Value v = f->get(c);
  const int* i = v.as<int>();
  if (!i) lp::raise_fault(name + "." + std::string(field) + " is not an int");
  return *i;
}

lp::ObjectRef player_car(const lp::World& world) {
  // The order matters if both are live: PlayerController wins.
  for (std::string_view name : {"PlayerController", "DrivingPlayerController"}) {
    if (lp::Component* c = class_instance(world, name)) return c->object();
  }
  return {};
}

}  // namespace lplate
