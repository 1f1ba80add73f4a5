/*
 * Mirrors Rigidbody and BoxCollider components into a 2D physics world and carries the results
 * back to their objects. Both kinds register under keys from one counter, and those keys ride as
 * user data on bodies and shapes, so a handle leads back to its record. A fixed step pushes
 * changed fields and poses in, steps the world, writes moved bodies back, then reports triggers to
 * both sides. Records keep the pose last exchanged, which tells a move by game code from one by
 * the simulation. Adding or removing a component marks work for the next step, where the shapes
 * are built.
 */
#include "platform/physics/physics_scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/src/ground_pose.h"
#include "platform/physics/src/physics_system.h"

namespace lp {
namespace {

// Placements closer than this (metres, radians) are the same box: a child collider's place
// on its body is worked out from world poses, which wobble in the last bits as the car moves.
constexpr float kSamePlacement = 1e-4f;

// Finds the shared pointer by address in the owner's component list. The result is empty if the
// component is not listed there, and the next sync then drops its record.
template <class T>
std::weak_ptr<T> self_of(T& component) {
  for (const auto& c : component.owner().components()) {
    if (c.get() == &component) return std::static_pointer_cast<T>(c);
  }
  return {};
}

bool close(float a, float b) {
  return std::abs(a - b) <= kSamePlacement;
}
bool close(PlaneVector a, PlaneVector b) {
  return close(a.x, b.x) && close(a.z, b.z);
}
// The remainder folds the difference into -pi to pi, so 3.14159 and -3.14159, one turn apart, come
// out about 5e-6 apart and count as the same heading.
bool close_angle(float a, float b) {
  return std::abs(std::remainder(a - b, 2.0f * std::numbers::pi_v<float>)) <= kSamePlacement;
}

// Compares what sync_collider works out afresh. The user data is left out, being the record's own
// key, which stays the same for its whole life.
bool same_box(const BoxDef& a, const BoxDef& b) {
  return a.is_trigger == b.is_trigger && close(a.half_extents, b.half_extents) &&
         close(a.offset, b.offset) && close_angle(a.yaw, b.yaw);
}

// Height and tilt are lost here, so pull_poses has to take them from the object again.
PlaneTransform plane_pose(const Object& object) {
  return {ground::flat(object.position()), ground::yaw_of(object.rotation())};
}

}  // namespace

// The error sink captures this scene's address, so the scene must stay where it was built;
// install_physics makes it on the heap.
PhysicsScene::PhysicsScene(Log& log)
    : log_(log), physics_([this](std::string_view line) { log_.error(line); }) {}

PhysicsScene::~PhysicsScene() = default;

PhysicsScene& install_physics(World& world) {
  assert(world.find_service<PhysicsScene>() == nullptr && "physics installed twice");
  // Shared between the World's services and the system that steps it, so the scene lives until
  // both have let go.
  auto scene = std::make_shared<PhysicsScene>(world.log());
  world.add_service(scene);
  world.add_system(std::make_unique<PhysicsSystem>(scene));
  return *scene;
}

void register_physics(Registry& registry) {
  registry.add<Rigidbody>();
  registry.add<BoxCollider>();
}

// --- Components coming and going -------------------------------------------------------------

void PhysicsScene::add(Rigidbody& rigidbody) {
  // A key other than 0 marks a component that is already registered, which makes a second add
  // harmless.
  if (rigidbody.key_ != 0) return;
  Object& object = rigidbody.owner();
  const std::uint64_t key = next_key_++;
  BodyRecord& record = bodies_[key];
  record.component = self_of(rigidbody);
  record.object = object.ref();

  BodyDef def;
  def.type = rigidbody.kinematic ? BodyType::kKinematic : BodyType::kDynamic;
  const PlaneTransform pose = plane_pose(object);
  def.position = pose.position;
  def.yaw = pose.yaw;
  // The solid shapes on this body are then tested against trigger volumes after a step.
  def.reports_triggers = true;
  def.user_data = key;
  record.body = physics_.create_body(def);
  record.kinematic = rigidbody.kinematic;
  record.synced_position = object.position();
  record.synced_rotation = object.rotation();
  record.synced_body = pose;
  // The fields are applied, and checked, by the next sync.
  record.mass = record.drag = record.angular_drag = std::nanf("");

  rigidbody.key_ = key;
  rigidbody.body_ = record.body;
  // The new body may become the carrier of colliders on or below this object that have neither
  // moved nor changed, so the next sync looks at every collider.
  sync_all_ = true;
}

void PhysicsScene::remove(Rigidbody& rigidbody) {
  auto it = bodies_.find(rigidbody.key_);
  if (it == bodies_.end()) return;
  // The shapes of its colliders go with it; the colliders find their new body at the next sync.
  physics_.destroy_body(it->second.body);
  bodies_.erase(it);
  sync_all_ = true;
  // With the key back at 0 the component can be added again, under a new key.
  rigidbody.key_ = 0;
  rigidbody.body_ = {};
}

void PhysicsScene::add(BoxCollider& collider) {
  if (collider.key_ != 0) return;
  const std::uint64_t key = next_key_++;
  ColliderRecord& record = colliders_[key];
  record.component = self_of(collider);
  // A plain pointer beside the weak one: sync_colliders tests the weak one for expiry before it
  // follows this.
  record.collider = &collider;
  record.object = collider.owner().ref();
  collider.key_ = key;
  // Paired with the unwatch_pose in forget, one call for each registered collider.
  collider.owner().watch_pose();
  colliders_by_object_.emplace(record.object.id(), key);
  // The shape is made by the next sync, once the object's Rigidbody, if any, is known.
  to_sync_.push_back(key);
}

// Listing a key twice does no harm, as sync_colliders removes duplicates. A collider that is not
// registered is passed over; its fields are read when its shape is first made.
void PhysicsScene::changed(const BoxCollider& collider) {
  if (colliders_.contains(collider.key_)) to_sync_.push_back(collider.key_);
}

void PhysicsScene::remove(BoxCollider& collider) {
  auto it = colliders_.find(collider.key_);
  if (it == colliders_.end()) return;
  forget(it);
  collider.key_ = 0;
}

// Undoes what add and sync_collider set up. The iterator is erased last, because the record and
// its key are needed until then. A collider carried by a Rigidbody has no body of its own, and
// destroy_body then just returns false.
void PhysicsScene::forget(std::map<std::uint64_t, ColliderRecord>::iterator it) {
  ColliderRecord& record = it->second;
  drop_shape(record);
  physics_.destroy_body(record.own_body);
  if (Object* object = record.object.get()) object->unwatch_pose();
  auto [from, to] = colliders_by_object_.equal_range(record.object.id());
  // An object may hold several colliders under the same id, so the one entry with this key is
  // erased rather than the whole range.
  for (auto at = from; at != to; ++at) {
    if (at->second == it->first) {
      colliders_by_object_.erase(at);
      break;
    }
  }
  colliders_.erase(it);
}

// Also works when there is no shape. Emptying made_on keeps the next sync_collider from taking the
// old box as still in place.
void PhysicsScene::drop_shape(ColliderRecord& record) {
  physics_.destroy_shape(record.shape);  // its overlaps end without a report
  record.shape = {};
  record.made_on = {};
  if (auto component = record.component.lock()) component->shape_ = {};
}

// --- The fixed step -------------------------------------------------------------------------

void PhysicsScene::fixed_step(World& world) {
  // Bodies go before colliders: a body dropped here sets sync_all_, and sync_collider then looks
  // for carriers among the bodies that remain.
  sync_bodies();
  sync_colliders(world);
  physics_.step(to_seconds(kFixedStep));
  // Poses are written back before the reports go out, so receivers find the objects where the step
  // left them.
  pull_poses();
  deliver(world);
}

void PhysicsScene::sync_bodies() {
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    BodyRecord& record = it->second;
    auto component = record.component.lock();
    Object* object = record.object.get();
    if (!component || !component->alive() || object == nullptr) {
      physics_.destroy_body(record.body);  // missed by on_disable; cannot happen in a sane run
      it = bodies_.erase(it);
      sync_all_ = true;
      continue;
    }
    const Rigidbody& rb = *component;
    auto where = [object] { return "Rigidbody on '" + object->path() + "': "; };
    if (rb.kinematic != record.kinematic) {
      physics_.set_type(record.body, rb.kinematic ? BodyType::kKinematic : BodyType::kDynamic);
      record.kinematic = rb.kinematic;
    }
    if (rb.mass != record.mass) {
      // Recorded before it is checked, so a mass of -1 is logged once instead of on each step, and
      // the body keeps the mass it had.
      record.mass = rb.mass;
      if (std::isfinite(rb.mass) && rb.mass > 0.0f) {
        physics_.set_mass(record.body, rb.mass);
      } else {
        log_.error(where() + "mass must be a number above 0, got " + std::to_string(rb.mass));
      }
    }
    // The two drags are applied as a pair: if one is out of range, the body keeps both former
    // values.
    if (rb.drag != record.drag || rb.angular_drag != record.angular_drag) {
      record.drag = rb.drag;
      record.angular_drag = rb.angular_drag;
      if (std::isfinite(rb.drag) && rb.drag >= 0.0f && std::isfinite(rb.angular_drag) &&
          rb.angular_drag >= 0.0f) {
        physics_.set_damping(record.body, rb.drag, rb.angular_drag);
      } else {
        log_.error(where() + "drag and angular drag must be numbers of at least 0");
      }
    }
    // Game code moved the object (a kinematic car driven, a dynamic one put back on the road).
    if (object->position() != record.synced_position ||
        object->rotation() != record.synced_rotation) {
      // pull_poses measures movement from synced_body, so it is brought up to date together with
      // the body.
      record.synced_body = plane_pose(*object);
      physics_.set_transform(record.body, record.synced_body);
      record.synced_position = object->position();
      record.synced_rotation = object->rotation();
    }
    ++it;
  }
}

void PhysicsScene::sync_colliders(World& world) {
  // Taken even when every collider is about to be synced, so that old moves are not left for the
  // next step.
  world.take_moved(moved_);
  if (sync_all_) {
    sync_all_ = false;
    to_sync_.clear();
    for (const auto& [key, record] : colliders_) to_sync_.push_back(key);
  } else {
    for (const ObjectId id : moved_) {
      auto [from, to] = colliders_by_object_.equal_range(id);
      for (auto at = from; at != to; ++at) to_sync_.push_back(at->second);
    }
  }
  moved_.clear();
  // In registration order, as a walk of all of them would place them.
  std::sort(to_sync_.begin(), to_sync_.end());
  // A collider may be listed by changed and by a move of its object: keys 7, 3, 7 become 3, 7, and
  // the box is placed once.
  to_sync_.erase(std::unique(to_sync_.begin(), to_sync_.end()), to_sync_.end());
  for (const std::uint64_t key : to_sync_) {
    auto it = colliders_.find(key);
    if (it == colliders_.end()) continue;  // removed since it was listed
    ColliderRecord& record = it->second;
    if (record.component.expired() || !record.collider->alive() || record.object.get() == nullptr) {
      forget(it);  // missed by on_disable; cannot happen in a sane run
      continue;
    }
    sync_collider(key, record);
  }
  to_sync_.clear();
}

// Decides which body carries the box, works out the box in that body's frame, and rebuilds the
// shape if either differs from what was last made.
void PhysicsScene::sync_collider(std::uint64_t key, ColliderRecord& record) {
  BoxCollider& collider = *record.collider;
  Object& object = *record.object;
  // Reading the pose now lets the object be listed again when it next moves.
  object.pose_version();

  // The nearest simulated Rigidbody on the object or above it carries the box.
  Object* carrier = nullptr;
  BodyId target;
  // The search starts at the object itself. A Rigidbody without a live body is passed over, and
  // the search goes on above it.
  for (Object* o = &object; o != nullptr; o = o->parent().get()) {
    const Rigidbody* rb = o->get_component<Rigidbody>();
    if (rb != nullptr && physics_.contains(rb->body_)) {
      carrier = o;
      target = rb->body_;
      break;
    }
  }
  if (carrier != nullptr) {
    if (physics_.contains(record.own_body)) {
      // Dropping the shape first also clears the handle held by the component, which destroying
      // the body alone would leave in place.
      drop_shape(record);
      physics_.destroy_body(record.own_body);
      record.own_body = {};
    }
  } else if (!physics_.contains(record.own_body)) {
    BodyDef def;
    const PlaneTransform pose = plane_pose(object);
    def.position = pose.position;
    def.yaw = pose.yaw;
    def.user_data = key;
    record.own_body = physics_.create_body(def);
    record.synced_position = object.position();
    record.synced_rotation = object.rotation();
    target = record.own_body;
  } else {
    target = record.own_body;
    if (object.position() != record.synced_position ||
        object.rotation() != record.synced_rotation) {
      // The shape moves with its body, so a collider that was just moved keeps its shape and its
      // overlaps.
      physics_.set_transform(target, plane_pose(object));
      record.synced_position = object.position();
      record.synced_rotation = object.rotation();
    }
  }
  record.carrier = carrier != nullptr ? carrier->ref() : ObjectRef{};

  // The box in the frame of the body that carries it; only X and Z take part.
  const glm::vec3 scale = object.lossy_scale();
  BoxDef want;
  const glm::vec3 size = collider.size();
  const glm::vec3 center = collider.center();
  // The absolute value allows for mirrored scales: size 2 at scale -1.5 gives a half extent of
  // 1.5.
  want.half_extents = {std::abs(size.x * scale.x) * 0.5f, std::abs(size.z * scale.z) * 0.5f};
  want.is_trigger = collider.is_trigger();
  want.user_data = key;
  if (carrier == nullptr || carrier == &object) {
    want.offset = ground::flat(center * scale);
  } else {
    // The world offset is turned back by the carrier's yaw. With the carrier at X 10 and yaw pi/2,
    // a box centred at X 12 is 2 m along +X, which becomes an offset of 2 along Z, straight ahead
    // of the carrier. The yaw difference may pass pi; close_angle allows for that.
    const float carrier_yaw = ground::yaw_of(carrier->rotation());
    const glm::quat unturn = glm::angleAxis(-carrier_yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    want.offset = ground::flat(unturn * (object.transform_point(center) - carrier->position()));
    want.yaw = ground::yaw_of(object.rotation()) - carrier_yaw;
  }

  // Rebuilding an unchanged box would end its overlaps and start them over. A refused box counts
  // as up to date too, so its error is not logged again until the box changes.
  if (record.made_on == target && same_box(record.made, want) &&
      (record.refused || physics_.contains(record.shape))) {
    return;
  }
  drop_shape(record);
  // Set after drop_shape, which empties made_on.
  record.made_on = target;
  record.made = want;
  record.refused = false;
  const PlaneVector half = want.half_extents;
  if (!(std::isfinite(half.x) && std::isfinite(half.z) && half.x > 0.0f && half.z > 0.0f)) {
    record.refused = true;
    log_.error("BoxCollider on '" + object.path() +
               "': its size, scaled, must be above 0 in X and Z; it takes no part in physics");
    return;
  }
  record.shape = physics_.add_box(target, want);
  collider.shape_ = record.shape;
}

void PhysicsScene::pull_poses() {
  for (auto& [key, record] : bodies_) {
    Object* object = record.object.get();
    if (object == nullptr) continue;
    const PlaneTransform t = physics_.transform(record.body);
    // An exact comparison: a body that has not moved leaves its object untouched, and so off the
    // list of moved objects.
    if (t.position == record.synced_body.position && t.yaw == record.synced_body.yaw) continue;
    const glm::vec3 p = object->position();
    // Both worked out before either is set: reading the pose between the two would mark the
    // whole car below it moved twice.
    const glm::quat r = ground::with_yaw(object->rotation(), t.yaw);
    object->set_position({t.position.x, p.y, t.position.z});
    object->set_rotation(r);
    record.synced_body = t;
    // Read back from the object, because sync_bodies compares exactly with what the object
    // returns; a difference in the last bit would pass for a move by game code.
    record.synced_position = object->position();
    record.synced_rotation = object->rotation();
  }
}

// --- Reports --------------------------------------------------------------------------------

const PhysicsScene::ColliderRecord* PhysicsScene::record_of(ShapeId shape) const {
  if (!physics_.contains(shape)) return nullptr;  // disabled or gone during this delivery
  auto it = colliders_.find(physics_.user_data(shape));
  // The key must lead to a record that still holds this very shape.
  if (it == colliders_.end() || !(it->second.shape == shape)) return nullptr;
  return &it->second;
}

void PhysicsScene::deliver(World& world) {
  // Receivers may disable colliders or destroy objects: work from a copy of the reports and
  // look every collider up again before each one.
  delivering_ = physics_.events();
  for (const TriggerEvent& event : delivering_) {
    const ColliderRecord* trigger = record_of(event.trigger);
    const ColliderRecord* other = record_of(event.other);
    if (trigger == nullptr || other == nullptr) continue;
    // Copied out of the records, since a receiver called by the first send may erase them.
    const ObjectRef trigger_object = trigger->object;
    const ObjectRef trigger_carrier = trigger->carrier;
    const ObjectRef other_object = other->object;
    const ObjectRef other_carrier = other->carrier;
    send(world, trigger_object, other_object, event.kind);
    // A carrier that is a different object is told as well, so a Rigidbody hears about boxes on
    // its children. When the two are one object, it is told once.
    if (trigger_carrier && !(trigger_carrier == trigger_object)) {
      send(world, trigger_carrier, other_object, event.kind);
    }
    send(world, other_object, trigger_object, event.kind);
    if (other_carrier && !(other_carrier == other_object)) {
      send(world, other_carrier, trigger_object, event.kind);
    }
  }
}

void PhysicsScene::send(World& world, ObjectRef to, ObjectRef other, TriggerEventKind kind) {
  Object* object = to.get();
  if (object == nullptr || !object->active_in_hierarchy()) return;
  // A handler may add or remove components on this object, so the loop walks a copy. Whether a
  // component is enabled is asked just before its call, as an earlier handler may have changed it.
  receivers_.assign(object->components().begin(), object->components().end());
  for (const auto& c : receivers_) {
    if (!c->is_active_and_enabled()) continue;
    switch (kind) {
      case TriggerEventKind::kEnter:
        world.guarded(*c, "on_trigger_enter", [&] { c->on_trigger_enter(other); });
        break;
      case TriggerEventKind::kStay:
        world.guarded(*c, "on_trigger_stay", [&] { c->on_trigger_stay(other); });
        break;
      case TriggerEventKind::kLeave:
        world.guarded(*c, "on_trigger_exit", [&] { c->on_trigger_exit(other); });
        break;
    }
  }
  receivers_.clear();
}

// Looks up the pairs tracked by the last step instead of testing geometry. A box on a child counts
// for the child, not for the Rigidbody object carrying it.
bool PhysicsScene::overlaps(ObjectRef trigger, ObjectRef other) const {
  for (const auto& [tk, t] : colliders_) {
    if (!(t.object == trigger) || !physics_.is_trigger(t.shape)) continue;
    for (const auto& [ok, o] : colliders_) {
      if (o.object == other && physics_.overlaps(t.shape, o.shape)) return true;
    }
  }
  return false;
}

// The user data is a Rigidbody's key or, for a body made for a lone collider, that collider's key.
// The record must also hold this same body.
ObjectRef PhysicsScene::object_of(BodyId body) const {
  if (!physics_.contains(body)) return {};
  const std::uint64_t key = physics_.user_data(body);
  if (auto it = bodies_.find(key); it != bodies_.end() && it->second.body == body) {
    return it->second.object;
  }
  if (auto it = colliders_.find(key); it != colliders_.end() && it->second.own_body == body) {
    return it->second.object;
  }
  return {};
}

}  // namespace lp
