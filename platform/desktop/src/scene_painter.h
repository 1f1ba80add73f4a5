// ScenePainter: the 3D view of a world, as flat-shaded polygons in
// painter's order, ready for SDL_RenderGeometry.
//
// Each active Mesh is built in world space, faces turned away from the
// camera are dropped, the rest are lit by one directional light, clipped to
// the view volume, projected into the picture and sorted far to near by
// their mean view distance - except for the ground layer: faces that look
// up and lie below kGroundLayerHeight (the ground, roads, their markings,
// parking lines, arrow strips) are drawn first, lowest first, so that a
// road is never hidden by the ground it lies on, nor a car by the road; at
// one height the plain faces come before the stripes, so paint meeting
// paint shows both, and the plain ground goes to SDL in one run. The
// world is flat, so nothing on the ground needs to be covered by it. A face with a stripe pattern
// (a Mesh's `texture`) is cut where the pattern repeats, and each piece is painted plain and then
// with the pattern, the two kept together. 3D texts are placed by their object's position, sized by
// distance.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/src/mesh_geometry.h"
#include "platform/desktop/src/polygon_clip.h"
#include "platform/desktop/src/view_projection.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

class Camera;
class World;

struct PaintedVertex {
  glm::vec2 position;  // output pixels
  glm::vec2 uv;
};

struct PaintedPolygon {
  std::size_t first = 0;  // into vertices()
  std::size_t count = 0;  // a convex fan of at least 3
  Color color;
  std::string stripes;  // the stripe pattern, empty for a plain face
  float depth = 0.0f;   // mean view distance
  bool ground = false;  // an upward face in the ground layer (see below)
  float height = 0.0f;  // its highest world y
};

struct PaintedText {
  std::string text;
  glm::vec2 center;  // output pixels
  float height = 0;  // output pixels of one line
  Color color;
  float depth = 0.0f;
};

// Where the light comes from: above, a little from the front left. The
// direction the light travels, in world space.
inline constexpr float kLightDirection[3] = {0.35f, -1.0f, 0.45f};
// Share of a colour that shows on faces turned away from the light.
inline constexpr float kAmbient = 0.52f;
// World units above y = 0 up to which upward faces count as the ground layer.
inline constexpr float kGroundLayerHeight = 0.5f;
// Output pixels across below which a shape is built with whole faces (a far house
// is 12 triangles, not a grid of pieces; see mesh_geometry.h).
inline constexpr float kWholeFacesBelow = 64.0f;

// The colour a face of `base` shows with normal `n` (unit, world space).
Color lit_color(const Color& base, const glm::vec3& n);

// A 3D text near the camera: it grows with nearness up to kNearTextMax of the picture's
// height and stops there, fading out as it would have grown on to kNearTextGone, so that a
// sign driven past never covers the HUD. `natural` is the height distance alone gives it;
// `alpha` gets the share of its colour's alpha left.
inline constexpr float kNearTextMax = 0.09f;
inline constexpr float kNearTextGone = 0.16f;
float near_text_height(float natural, float picture_height, float& alpha);

class ScenePainter {
 public:
  // Builds the view from `camera` into `picture` (output pixels).
  void paint(const World& world, const Camera& camera, const ScreenRect& picture);

  const std::vector<PaintedVertex>& vertices() const { return vertices_; }
  // Far to near.
  const std::vector<PaintedPolygon>& polygons() const { return polygons_; }
  const std::vector<PaintedText>& texts() const { return texts_; }
  // Where a world point shows in the last painted picture (output pixels); nothing when it
  // is behind the camera or out of its range.
  std::optional<glm::vec2> to_screen(const glm::vec3& world) const;

 private:
  std::optional<ViewProjection> vp_;
  ScreenRect picture_;
  std::vector<MeshTriangle> local_;
  std::vector<ClipVertex> poly_, scratch_;
  std::vector<PaintedVertex> vertices_;
  std::vector<PaintedPolygon> polygons_;
  std::vector<PaintedText> texts_;
};

}  // namespace lp
