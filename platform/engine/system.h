// System: a platform module that the engine steps each frame beside the
// components (physics, tweens, animation, simulated SDKs).
#pragma once

namespace lp {

class World;

class System {
 public:
  virtual ~System() = default;
  // Once per fixed physics step, after the components' fixed_update().
  virtual void fixed_step(World&) {}
  // Once per frame, after the components' update(), before delayed calls
  // and sequences.
  virtual void frame_step(World&) {}
  // Once per frame, after the late steps.
  virtual void late_step(World&) {}
  // Once per frame while the game is covered (a full-screen ad, the app in
  // the background): no game frame runs then, but real time goes on.
  virtual void covered_step(World&) {}
  // Before the objects of the current scene are destroyed by a scene load.
  virtual void scene_unloading(World&) {}
};

}  // namespace lp
