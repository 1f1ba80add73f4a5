// ScenePainter: the 3D view of a world, as lit polygons in painter's order,
// ready for SDL_RenderGeometry.
//
// Each active Mesh is built in world space, faces turned away from the
// camera are dropped, the rest are lit (scene_light.h), clipped to the view
// volume, projected into the picture and sorted far to near by their mean
// view distance - after three layers drawn first, in this order: the sky
// (sky_dome.h) where the camera has one; the ground layer, faces that look up
// and lie below kGroundLayerHeight (the ground, roads, their markings,
// parking lines, arrow strips), lowest first, so that a road is never hidden
// by the ground it lies on, nor a car by the road; at one height the plain
// faces come before the stripes, so paint meeting paint shows both, and the
// plain ground goes to SDL in one run; then the soft shadows of what stands
// on the ground (blob_shadow.h). The world is flat, so nothing on the ground
// needs to be covered by it. A face with a stripe pattern (a Mesh's
// `texture`) is cut where the pattern repeats, and each piece is painted
// plain and then with the pattern, the two kept together. A ground texture
// (ground_art.h: asphalt, grass, slabs, worn paint) is laid in tiles of its
// repeat instead, each painted once with its texture at the mip level its
// size on screen asks for (mip_level). Every vertex
// carries its share of haze, which the drawer mixes in. 3D texts are placed
// by their object's position, sized by distance.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/src/blob_shadow.h"
#include "platform/desktop/src/mesh_geometry.h"
#include "platform/desktop/src/polygon_clip.h"
#include "platform/desktop/src/scene_light.h"
#include "platform/desktop/src/sky_dome.h"
#include "platform/desktop/src/view_projection.h"
#include "platform/desktop/world_look.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

class Camera;
class Object;
class World;

struct PaintedVertex {
  glm::vec2 position;  // output pixels
  glm::vec2 uv;
  float haze = 0.0f;  // share of the haze colour in its colour (see SceneLight)
};

enum class PaintLayer { kSky, kGround, kShadow, kScene };

struct PaintedPolygon {
  std::size_t first = 0;  // into vertices()
  std::size_t count = 0;  // a convex fan of at least 3
  Color color;
  std::string stripes;  // the stripe pattern, empty for a plain face
  float depth = 0.0f;   // mean view distance
  PaintLayer layer = PaintLayer::kScene;
  float height = 0.0f;  // its highest world y
  // Haze thins it (its alpha) rather than tinting it: a shadow far off fades away.
  bool fades_in_haze = false;
  // The mip level of the ground texture `stripes` names (ground_art.h), -1 for anything
  // else; such a face is drawn once, with its texture, with no plain face under it.
  int level = -1;
  // For the painter's order: which mesh of the frame it is of, the mesh whose face it
  // lies on as a card (a window on its wall: -1 for anything else), and which way it faces.
  int mesh = -1;
  int card_on = -1;
  glm::vec3 normal{0.0f};
};

struct PaintedText {
  std::string text;
  glm::vec2 center;  // output pixels
  float height = 0;  // output pixels of one line
  Color color;
  float depth = 0.0f;
};

// World units above y = 0 up to which upward faces count as the ground layer.
inline constexpr float kGroundLayerHeight = 0.5f;
// Output pixels across below which a shape is built with whole faces (a far house
// is 12 triangles, not a grid of pieces; see mesh_geometry.h).
inline constexpr float kWholeFacesBelow = 64.0f;

// A 3D text near the camera: it grows with nearness up to kNearTextMax of the picture's
// height and stops there, fading out as it would have grown on to kNearTextGone, so that a
// sign driven past never covers the HUD. `natural` is the height distance alone gives it;
// `alpha` gets the share of its colour's alpha left.
inline constexpr float kNearTextMax = 0.09f;
inline constexpr float kNearTextGone = 0.16f;
float near_text_height(float natural, float picture_height, float& alpha);

// The mip level (0 the finest) of a texture `texels` across (u, v) that shows texture
// point uv[i] at output pixel at[i] (a triangle, drawn with its texture mapped linearly
// over the picture): the level whose texels are about one a pixel along the direction
// the picture squeezes most (or half that, where the other is finer), at most `coarsest`.
int mip_level(const glm::vec2 (&at)[3], const glm::vec2 (&uv)[3], glm::vec2 texels, int coarsest);

class ScenePainter {
 public:
  void set_look(const WorldLook& look) { look_ = look; }
  const WorldLook& look() const { return look_; }

  // Builds the view from `camera` into `picture` (output pixels).
  void paint(const World& world, const Camera& camera, const ScreenRect& picture);

  const std::vector<PaintedVertex>& vertices() const { return vertices_; }
  // Far to near.
  const std::vector<PaintedPolygon>& polygons() const { return polygons_; }
  const std::vector<PaintedText>& texts() const { return texts_; }
  // The colour far things fade to: the sky's at the horizon, or the background's indoors.
  const Color& haze_color() const { return haze_color_; }
  // Where a world point shows in the last painted picture (output pixels); nothing when it
  // is behind the camera or out of its range.
  std::optional<glm::vec2> to_screen(const glm::vec3& world) const;

 private:
  // Projects a world-space polygon of `n` corners (convex) and adds it as `out`; false,
  // adding nothing, when nothing of it is in view. Each vertex's haze is carried from
  // `haze` when given (the sky's), else worked out from its distance.
  bool add_polygon(const glm::vec3* p, const glm::vec2* uv, const float* haze, int n,
                   PaintedPolygon out);
  void paint_sky(const SkyColors& sky);
  // Moves each card (PaintedPolygon::card_on) to just after the last-drawn face of its
  // mesh that faces its way, where the far-to-near sort put it before that face.
  void order_cards();
  void add_shadow(const BlobShadow& shadow);
  // The soft light round a glowing mesh whose half-size is `reach`: a card facing the
  // camera, kHaloSize times that and kHaloLeast units more, drawn over the lamp.
  void add_halo(const glm::vec3& centre, float reach, const Color& color);
  static constexpr float kHaloSize = 2.2f;
  static constexpr float kHaloLeast = 0.15f;
  static constexpr float kHaloAlpha = 0.6f;

  WorldLook look_;
  std::optional<ViewProjection> vp_;
  Color haze_color_;
  glm::quat camera_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<SkyTriangle> sky_;  // built on first use
  ScreenRect picture_;
  std::vector<MeshTriangle> local_;
  std::vector<ClipVertex> poly_, scratch_;
  std::vector<PaintedVertex> vertices_;
  std::vector<PaintedPolygon> polygons_;
  std::vector<PaintedText> texts_;
  std::vector<PaintedPolygon> sorted_;
  std::unordered_map<const Object*, int> mesh_of_;
  // A card and a face of its mesh face the same way when their normals' dot is above this.
  static constexpr float kSameFacing = 0.98f;
  // A ground tile longer than this share of its distance from the eye is cut in four, at
  // most kMostSplits times over (an 8 m tile at the chase camera's feet: into 0.5 m ones).
  static constexpr float kNearSplit = 0.6f;
  static constexpr int kMostSplits = 4;
};

}  // namespace lp
