// BurstDrawer: the particle bursts the game plays (platform/media/particle_burst.h), drawn
// for as long as each shows.
//
// A burst on a scene object shows over the 3D view where its object is seen; one on a UI
// object (it has a Rect) over the UI at its Rect's centre. The pieces are worked out afresh
// every frame from the time since the burst started (no particle state is kept), each piece's
// path from a hash of its number and of the burst's play count, so the same burst looks the
// same at the same moment:
//   "emoji"     a hit face pops up, rises and fades, with a ring of small stars
//   "confetti"  a shower of coloured paper shot up and falling, turning as it goes
//   "coins"     coins fly one after another to the burst's `flyTo` (the coin counter)
//   "sparkle"   stars fly out and fade
// Any other effect is drawn as the sparkle.
#pragma once

#include <glm/vec2.hpp>

#include "platform/desktop/src/letterbox.h"
#include "platform/desktop/src/scene_painter.h"
#include "platform/desktop/src/sprite_cache.h"

namespace lp {

class ParticleBurst;
class World;

class BurstDrawer {
 public:
  explicit BurstDrawer(SpriteCache& sprites) : sprites_(sprites) {}

  // The bursts on scene objects, seen as `painted` shows the world; call after the 3D view.
  void draw_in_scene(const World& world, const ScenePainter& painted, const Letterbox& box);
  // The bursts on UI objects; call after the UI.
  void draw_on_ui(const World& world, const Letterbox& box);

  // Reference pixels the 3D view is shaken by now (bursts with a `shake`).
  static glm::vec2 shake(const World& world);
  // Bursts with a `shake` started so far, over the loaded scenes (a controller rumbles with
  // each new one).
  static int shakes_started(const World& world);

 private:
  // One burst, at `at` (output pixels), as it shows now.
  void draw(const ParticleBurst& burst, glm::vec2 at, const Letterbox& box);

  SpriteCache& sprites_;
};

}  // namespace lp
