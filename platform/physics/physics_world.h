// Rigid bodies and trigger volumes on the ground plane.
//
// The game is 3D with Y up, and everything that collides stays on the ground, so physics runs
// in two dimensions: the plane's x is world X, its z is world Z, and a body's yaw is its rotation
// about world Y. Positive yaw turns +Z towards +X (a body with yaw pi/2 faces +X). Units are
// metres, seconds, kilograms and radians; there is no gravity (seen from above).
//
// Solid shapes collide through Box2D. Trigger shapes take no part in Box2D at all: after every
// step each enabled trigger is tested against every solid shape of the bodies that report
// triggers (the player's car), whatever their type, so a car frozen as kinematic keeps its
// contacts. Each step then reports enter (the first step of an overlap), stay (every later step
// it lasts) and leave (the first step it is gone).
//
// Ids are checked handles. A stale or default-constructed id is harmless: setters return false,
// getters a zero value, and nothing asserts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace lp {

struct BodyId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live body
  friend bool operator==(const BodyId&, const BodyId&) = default;
};

struct ShapeId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live shape
  friend bool operator==(const ShapeId&, const ShapeId&) = default;
};

enum class BodyType { kStatic, kKinematic, kDynamic };

struct PlaneVector {
  float x = 0.0f;
  float z = 0.0f;
  friend bool operator==(const PlaneVector&, const PlaneVector&) = default;
};

struct PlaneTransform {
  PlaneVector position;
  float yaw = 0.0f;  // radians about world Y, +Z towards +X
};

struct BodyDef {
  BodyType type = BodyType::kStatic;
  PlaneVector position;
  float yaw = 0.0f;
  float linear_damping = 0.0f;   // 1/s
  float angular_damping = 0.0f;  // 1/s
  // Solid shapes of this body are tested against trigger shapes (the player's car).
  bool reports_triggers = false;
  std::uint64_t user_data = 0;
};

struct BoxDef {
  PlaneVector half_extents{0.5f, 0.5f};
  PlaneVector offset;    // centre in the body's frame
  float yaw = 0.0f;      // relative to the body
  float density = 1.0f;  // kg/m^2; sets the mass of a dynamic body unless set_mass overrides
  float friction = 0.2f;
  float restitution = 0.0f;
  bool is_trigger = false;
  std::uint64_t user_data = 0;
};

enum class TriggerEventKind { kEnter, kStay, kLeave };

struct TriggerEvent {
  TriggerEventKind kind = TriggerEventKind::kEnter;
  ShapeId trigger;
  ShapeId other;  // a solid shape of a body that reports triggers
  friend bool operator==(const TriggerEvent&, const TriggerEvent&) = default;
};

// Two bodies whose solid shapes started touching during a step; `a` was created first.
struct CollisionEvent {
  BodyId a;
  BodyId b;
  // How fast they met, m/s: the speed at which the touching points closed along the contact's
  // normal (a car driven square into a wall at 5 m/s: 5; one scraping along it: about 0).
  float closing_speed = 0.0f;
  friend bool operator==(const CollisionEvent&, const CollisionEvent&) = default;
};

class PhysicsWorld {
 public:
  // Receives one line for each piece of bad input (a NaN position, a box of no size); the
  // call that met it changes nothing.
  using ErrorSink = std::function<void(std::string_view)>;

  explicit PhysicsWorld(ErrorSink error_sink = {});
  ~PhysicsWorld();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Bodies -------------------------------------------------------------------------------
  BodyId create_body(const BodyDef& def);
  // Destroys the body and its shapes. Overlaps it had end without a leave report.
  bool destroy_body(BodyId body);
  bool contains(BodyId body) const;

  // Switching between dynamic and kinematic keeps the pose; a body made kinematic (frozen)
  // stops dead. Trigger overlaps carry on: no new enter or leave.
  bool set_type(BodyId body, BodyType type);
  BodyType type(BodyId body) const;

  // Moves the body at once and wakes it.
  bool set_transform(BodyId body, const PlaneTransform& transform);
  PlaneTransform transform(BodyId body) const;

  bool set_linear_velocity(BodyId body, PlaneVector velocity);  // m/s
  PlaneVector linear_velocity(BodyId body) const;
  bool set_angular_velocity(BodyId body, float yaw_rate);  // rad/s, positive yaw
  float angular_velocity(BodyId body) const;

  // Force in newtons, impulse in N*s, both applied at a world point; they wake the body.
  bool apply_force(BodyId body, PlaneVector force, PlaneVector world_point);
  bool apply_impulse(BodyId body, PlaneVector impulse, PlaneVector world_point);
  // A force through the centre of mass: it turns nothing.
  bool apply_force_to_center(BodyId body, PlaneVector force);

  bool set_damping(BodyId body, float linear, float angular);
  // Total mass of a dynamic body in kg, spread over its solid shapes by their area. 0 goes back
  // to the mass from the shapes' densities.
  bool set_mass(BodyId body, float mass);
  float mass(BodyId body) const;

  // A disabled body takes no part in anything; its overlaps end without a leave report, and
  // enabling it again inside a trigger gives a fresh enter.
  bool set_enabled(BodyId body, bool enabled);
  bool enabled(BodyId body) const;
  bool awake(BodyId body) const;

  // Turning it off ends the body's overlaps without a leave report.
  bool set_reports_triggers(BodyId body, bool reports);
  std::uint64_t user_data(BodyId body) const;

  // --- Shapes -------------------------------------------------------------------------------
  ShapeId add_box(BodyId body, const BoxDef& def);
  // Overlaps of the shape end without a leave report.
  bool destroy_shape(ShapeId shape);
  bool contains(ShapeId shape) const;

  // A disabled shape, trigger or solid, takes no part in anything; its overlaps end without a
  // leave report, and enabling it again while overlapping gives a fresh enter.
  bool set_shape_enabled(ShapeId shape, bool enabled);
  bool shape_enabled(ShapeId shape) const;
  BodyId body_of(ShapeId shape) const;
  bool is_trigger(ShapeId shape) const;
  std::uint64_t user_data(ShapeId shape) const;

  // --- Stepping -----------------------------------------------------------------------------
  // Advances the simulation; the engine calls it with its fixed step, 0.02 s. Negative or
  // non-finite lengths are bad input.
  void step(double seconds);

  // Reports of the last step, ordered by the trigger's creation, then the other shape's.
  const std::vector<TriggerEvent>& events() const;
  // Solid contacts begun in the last step, ordered by the bodies' creation.
  const std::vector<CollisionEvent>& collisions() const;

  // Whether `other` was inside `trigger` at the end of the last step (and has not been
  // disabled or destroyed since).
  bool overlaps(ShapeId trigger, ShapeId other) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lp
