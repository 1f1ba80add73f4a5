/*
 * Describes the camera's fields, derives the sky's two colours from the background and picks the
 * one camera that is drawn.
 */
#include "platform/media/camera.h"

#include "platform/engine/world.h"

namespace lp {

void Camera::describe(ClassBuilder<Camera>& c) {
  c.field("fov", &Camera::fov);
  c.field("near", &Camera::near);
  c.field("far", &Camera::far);
  c.field("depth", &Camera::depth);
  c.field("orthographic", &Camera::orthographic);
  c.field("orthoSize", &Camera::orthoSize);
  c.field("background", &Camera::background);
  c.field("sky", &Camera::sky);
  c.field("showcase", &Camera::showcase);
}

SkyColors sky_colors(const Color& background) {
  // Mixed with a pale haze at the horizon and a deep blue overhead.
  auto mix = [&background](float r, float g, float b, float t) {
    // t is the share of the mixed-in colour: over a black background the horizon's red is 0.93 *
    // 0.45, about 0.42. The result is opaque whatever the background's alpha.
    return Color{background.r + (r - background.r) * t, background.g + (g - background.g) * t,
                 background.b + (b - background.b) * t, 1.0f};
  };
  return {mix(0.93f, 0.95f, 0.97f, 0.45f), mix(0.16f, 0.40f, 0.78f, 0.55f)};
}

Camera* drawn_camera(const World& world) {
  const ClassInfo* cls = world.registry().find(typeid(Camera));
  if (!cls) return nullptr;  // a game without cameras
  Camera* best = nullptr;
  for (Component* c : world.components_view(*cls)) {
    auto* cam = static_cast<Camera*>(c);
    if (!cam->is_active_and_enabled()) continue;
    // Strictly greater, so of several active cameras with equal depth the first in the view's
    // order is kept.
    if (!best || cam->depth > best->depth) best = cam;
  }
  return best;
}

}  // namespace lp
