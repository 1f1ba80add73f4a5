// Rigidbody: puts its object under physics as one body on the ground plane.
//
// A dynamic body is moved by the simulation, and its pose is written back to the object after
// each fixed step (position X and Z, rotation about Y; height and tilt stay as they are). A
// kinematic body ("frozen") stays where the object is and follows it when game code moves it.
// BoxColliders on the object and on its children without a Rigidbody of their own give the
// body its shapes. Field changes take effect at the next fixed step.
#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/physics/physics_world.h"

namespace lp {

class PhysicsScene;

class Rigidbody : public Component {
 public:
  static constexpr std::string_view kClassName = "Rigidbody";
  static void describe(ClassBuilder<Rigidbody>& c);

  bool kinematic = false;
  float mass = 1.0f;           // kg, spread over the body's solid colliders by their area
  float drag = 0.0f;           // linear damping, 1/s
  float angular_drag = 0.05f;  // 1/s

  // Velocity on the ground plane (y is 0), m/s; zero while the component is inactive.
  glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& velocity);  // y is ignored
  // Radians a second about +Y; positive turns +Z towards +X.
  float angular_velocity() const;
  void set_angular_velocity(float yaw_rate);
  // Newtons, through the centre of mass or at a world point; y is ignored.
  void add_force(const glm::vec3& force);
  void add_force_at(const glm::vec3& force, const glm::vec3& world_point);

  // The body while the component is active and enabled; an id of no body otherwise.
  BodyId body() const { return body_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsScene;
  PhysicsWorld* physics() const;  // while simulated

  std::uint64_t key_ = 0;  // its record in the scene's physics; 0 while not simulated
  BodyId body_;
};

}  // namespace lp
