// Camera: a view of the 3D scene from its object's pose.
//
// The camera looks along its object's forward axis (+Z turned by the world
// rotation), with the object's up (+Y) as up. Of all enabled cameras on
// objects active in the hierarchy, the one with the highest `depth` is the
// one drawn; among equal depths the first in hierarchy order wins.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

class World;

class Camera : public Component {
 public:
  static constexpr std::string_view kClassName = "Camera";
  static void describe(ClassBuilder<Camera>& c);

  float fov = 60.0f;  // vertical field of view, degrees
  float near = 0.3f;  // clip distances along the view axis, world units
  float far = 1000.0f;
  int depth = 0;
  bool orthographic = false;
  float orthoSize = 5.0f;  // half the view's height in world units, when orthographic
  Color background{0.45f, 0.66f, 0.86f, 1.0f};  // what shows where no mesh is drawn
  // Out of doors: the view shows a sky over the background (lighter at the
  // horizon, deeper overhead, with clouds); indoors (a garage) the background
  // alone.
  bool sky = false;
  // A slow view with frame time to spare (a garage's turntable): its edges are smoothed under
  // the player's usual anti-aliasing, which leaves the driving views as they are.
  bool showcase = false;
};

// The sky a camera's background colour stands for: the background itself,
// lightened, at the horizon (the haze takes far things towards it), and a
// deeper blue overhead.
struct SkyColors {
  Color horizon;
  Color zenith;
};
SkyColors sky_colors(const Color& background);

// The camera the 3D view is drawn from, or nullptr when none is on.
Camera* drawn_camera(const World& world);

}  // namespace lp
