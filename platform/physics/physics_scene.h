// PhysicsScene: the physics of one World, and the link between its objects and the bodies.
//
// install_physics() gives a World its PhysicsScene, reachable as a service
// (world.find_service<PhysicsScene>()), and a System that runs it in every fixed step, after
// the components' fixed_update():
//   1. poses of objects that game code moved are pushed to their bodies (kinematic and static
//      ones, and dynamic ones that were teleported);
//   2. the simulation advances 0.02 s;
//   3. dynamic bodies' poses are written back to their objects;
//   4. trigger reports go to the components of both objects, in the order of the triggers'
//      creation, then of the other colliders'; for each report, the trigger's object first.
// A report's "other" is the object of the collider on the far side. When a collider belongs to
// a Rigidbody on another object (a child collider), that object gets the report too.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/object_ref.h"
#include "platform/physics/physics_world.h"

namespace lp {

class BoxCollider;
class Component;
class Log;
class Registry;
class Rigidbody;
class World;

class PhysicsScene {
 public:
  explicit PhysicsScene(Log& log);
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;
  ~PhysicsScene();

  PhysicsWorld& physics() { return physics_; }
  const PhysicsWorld& physics() const { return physics_; }

  // Whether a solid collider of `other` was inside a trigger collider of `trigger` at the end
  // of the last fixed step (and neither has been disabled since).
  bool overlaps(ObjectRef trigger, ObjectRef other) const;

  // The object a body stands for (a Rigidbody's object, or a lone collider's), as in
  // physics().collisions(); unset for a body that is gone.
  ObjectRef object_of(BodyId body) const;

  // One fixed step, as the System runs it.
  void fixed_step(World& world);

  // Called by the components as they become active or inactive.
  void add(Rigidbody& rigidbody);
  void remove(Rigidbody& rigidbody);
  void add(BoxCollider& collider);
  void remove(BoxCollider& collider);
  // Called by a simulated collider whose size, centre or trigger flag was set.
  void changed(const BoxCollider& collider);

 private:
  struct BodyRecord {
    std::weak_ptr<Rigidbody> component;
    ObjectRef object;
    BodyId body;
    // The fields as last applied.
    bool kinematic = false;
    float mass = 0.0f;
    float drag = 0.0f;
    float angular_drag = 0.0f;
    // The object's pose as physics last left it: any other pose was set by game code.
    glm::vec3 synced_position{0.0f};
    glm::quat synced_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    PlaneTransform synced_body;
  };
  struct ColliderRecord {
    std::weak_ptr<BoxCollider> component;
    BoxCollider* collider = nullptr;  // while `component` lives
    ObjectRef object;
    ShapeId shape;
    ObjectRef carrier;  // the object of the Rigidbody the shape is on, if any
    BodyId own_body;    // a static body of its own when no Rigidbody carries it
    glm::vec3 synced_position{0.0f};
    glm::quat synced_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The box as last made or refused, to tell when it must be made again.
    BodyId made_on;
    BoxDef made;
    bool refused = false;
  };

  void sync_bodies();
  void sync_colliders(World& world);
  void sync_collider(std::uint64_t key, ColliderRecord& record);
  void forget(std::map<std::uint64_t, ColliderRecord>::iterator it);
  void drop_shape(ColliderRecord& record);
  void pull_poses();
  void deliver(World& world);
  void send(World& world, ObjectRef to, ObjectRef other, TriggerEventKind kind);
  const ColliderRecord* record_of(ShapeId shape) const;

  Log& log_;
  PhysicsWorld physics_;
  std::uint64_t next_key_ = 1;
  // Keyed by registration order, so bodies and shapes are made in a repeatable order.
  std::map<std::uint64_t, BodyRecord> bodies_;
  std::map<std::uint64_t, ColliderRecord> colliders_;
  // Only these colliders are placed again in the next step (most of a level's never move):
  // those added or changed, and those whose object World::take_moved() names. When a Rigidbody
  // comes or goes, any collider's carrier may change, and all are.
  std::vector<std::uint64_t> to_sync_;
  bool sync_all_ = false;
  std::multimap<ObjectId, std::uint64_t> colliders_by_object_;
  std::vector<ObjectId> moved_;  // scratch, kept for its storage
  std::vector<TriggerEvent> delivering_;
  std::vector<std::shared_ptr<Component>> receivers_;
};

// Gives `world` its physics; call once, before the first scene is loaded.
PhysicsScene& install_physics(World& world);

// Adds Rigidbody and BoxCollider to a registry.
void register_physics(Registry& registry);

}  // namespace lp
