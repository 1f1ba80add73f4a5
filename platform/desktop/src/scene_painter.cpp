#include "platform/desktop/src/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>

#include "platform/desktop/src/ground_art.h"
#include "platform/desktop/src/texture_offset.h"
#include "platform/desktop/src/view_projection.h"
#include "platform/engine/world.h"
#include "platform/media/camera.h"
#include "platform/media/mesh.h"
#include "platform/ui/widgets.h"

namespace lp {

namespace {

// The colour stripes show on a face of `base`: light on dark faces, dark on light ones.
Color stripe_color(const Color& base) {
  const float luma = 0.299f * base.r + 0.587f * base.g + 0.114f * base.b;
  if (luma > 0.55f) return {base.r * 0.3f, base.g * 0.3f, base.b * 0.3f, base.a};
  auto up = [](float c) { return c + (1.0f - c) * 0.85f; };
  return {up(base.r), up(base.g), up(base.b), base.a};
}

// Visits the objects active in the hierarchy, depth first in hierarchy order.
template <class Fn>
void visit_active(const ObjectRef& ref, const Fn& fn) {
  Object* o = ref.get();
  if (!o || !o->active_in_hierarchy()) return;
  fn(*o);
  for (const ObjectRef& c : o->children()) visit_active(c, fn);
}

// A face counts as a roof (a profile's roofColor) when its normal's upward share is above this:
// within about 14 degrees of straight up (a windscreen leans at 60 or more).
constexpr float kRoofFacing = 0.97f;

// Whether a world-space triangle is an upward face of the ground layer (see
// kGroundLayerHeight); the painter orders those by height alone.
bool in_ground_layer(const glm::vec3 (&p)[3]) {
  const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
  const float len = glm::length(n);
  return len > 1e-12f && n.y / len > 0.95f &&
         std::max({p[0].y, p[1].y, p[2].y}) < kGroundLayerHeight;
}

// Whether `b` is the second half of the quad `a` began (mesh_geometry's quad: a, b, c then
// a, c, d).
bool is_second_half(const MeshTriangle& a, const MeshTriangle& b) {
  return b.p[0] == a.p[0] && b.p[1] == a.p[2];
}

// The periods (local units) of the tiles a ground texture `look` is laid on a mesh's top in,
// and whether its u runs along Z: a surface's repeat is in world metres on both axes; a
// line repeats along its longer side and spans the shorter one whole.
glm::vec2 ground_periods(const Mesh& mesh, const GroundLook& look, const glm::vec3& scale,
                         bool& u_along_z) {
  auto local = [&](float s) { return look.period / std::max(std::abs(s), 1e-6f); };
  u_along_z = false;
  if (look.surface) return {local(scale.x), local(scale.z)};
  if (std::abs(scale.x * mesh.size.x) >= std::abs(scale.z * mesh.size.z)) {
    return {local(scale.x), std::abs(mesh.size.z)};
  }
  u_along_z = true;
  return {std::abs(mesh.size.x), local(scale.z)};
}

}  // namespace

int mip_level(const glm::vec2 (&at)[3], const glm::vec2 (&uv)[3], glm::vec2 texels, int coarsest) {
  const glm::vec2 e1 = at[1] - at[0], e2 = at[2] - at[0];
  const glm::vec2 t1 = (uv[1] - uv[0]) * texels, t2 = (uv[2] - uv[0]) * texels;
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (!(std::abs(det) > 1e-6f)) return coarsest;  // a sliver seen edge on
  // Texels a pixel to the right and a pixel down.
  const glm::vec2 dx = (t1 * e2.y - t2 * e1.y) / det, dy = (t2 * e1.x - t1 * e2.x) / det;
  // The squeezed direction's texels a pixel, but up to twice as sharp where the other
  // direction is sharper (a road seen at a low angle): a blur of at most two texels one
  // way, and grain left in the other, for filtering of one sample a pixel.
  const float most = std::max(glm::length(dx), glm::length(dy));
  const float rho = std::max(0.5f * most, std::sqrt(std::abs(dx.x * dy.y - dx.y * dy.x)));
  if (!(rho > 1.0f)) return 0;
  return std::min(coarsest, static_cast<int>(std::floor(std::log2(rho) + 0.5f)));
}

float near_text_height(float natural, float picture_height, float& alpha) {
  const float max = kNearTextMax * picture_height, gone = kNearTextGone * picture_height;
  alpha = natural <= max ? 1.0f : std::clamp((gone - natural) / (gone - max), 0.0f, 1.0f);
  return std::min(natural, max);
}

void ScenePainter::paint(const World& world, const Camera& camera, const ScreenRect& picture) {
  vertices_.clear();
  polygons_.clear();
  texts_.clear();
  const Object& eye = camera.owner();
  CameraParams params;
  params.position = eye.position();
  params.rotation = eye.rotation();
  params.fov_degrees = camera.fov;
  params.near = camera.near;
  params.far = camera.far;
  params.orthographic = camera.orthographic;
  params.ortho_size = camera.orthoSize;
  vp_.emplace(params, picture.h > 0 ? picture.w / picture.h : 16.0f / 9.0f);
  picture_ = picture;
  camera_rotation_ = params.rotation;
  const ViewProjection& vp = *vp_;
  haze_color_ = camera.background;
  // A top view looks down on the ground, which covers all of its picture.
  if (camera.sky && !camera.orthographic) {
    const SkyColors sky = sky_colors(camera.background);
    haze_color_ = sky.horizon;
    if (look_.sky) paint_sky(sky);
  }

  // Adds one world-space triangle unless it is culled or out of view. With
  // `stripes`, the face is painted plain and then again with the pattern, both
  // on the same corners and at one depth so that the sort keeps them together.
  auto add_triangle = [&](const glm::vec3(&p)[3], const glm::vec2(&uv)[3], const Mesh& mesh,
                          const std::string& stripes, bool band) {
    const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float len = glm::length(n);
    if (!(len > 1e-12f)) return;  // degenerate (or not a number)
    const glm::vec3 unit = n / len;
    if (!vp.faces_camera(p[0], unit)) return;
    const Color& base = band && mesh.bandColor.a > 0.0f                   ? mesh.bandColor
                        : mesh.roofColor.a > 0.0f && unit.y > kRoofFacing ? mesh.roofColor
                                                                          : mesh.color;
    PaintedPolygon out;
    out.normal = unit;
    out.color = mesh.glow ? base : lit_color(base, unit);
    out.height = std::max({p[0].y, p[1].y, p[2].y});
    out.layer = in_ground_layer(p) ? PaintLayer::kGround : PaintLayer::kScene;
    if (!add_polygon(p, uv, nullptr, 3, out) || stripes.empty()) return;
    PaintedPolygon pattern = polygons_.back();
    pattern.color = lit_color(stripe_color(base), unit);
    pattern.stripes = stripes;
    polygons_.push_back(std::move(pattern));
  };

  // A tile of a ground texture: drawn once, with the texture at the mip level its size on
  // screen asks for. A ground of 100 m has hundreds: one wholly out of view costs no
  // clipping. SDL lays a texture linearly over the picture, which bends it across a tile
  // near the eye (the grain smears along the tile's diagonal), so a tile is cut in four,
  // and so on, while it is longer than kNearSplit times its distance from the eye.
  struct GroundPiece {
    glm::vec3 p[3];
    glm::vec2 uv[3];
    int splits;
  };
  std::vector<GroundPiece> pieces;
  auto add_ground_triangle = [&](const glm::vec3(&p)[3], const glm::vec2(&uv)[3], const Mesh& mesh,
                                 const GroundLook& look) {
    const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float len = glm::length(n);
    if (!(len > 1e-12f)) return;
    const glm::vec3 unit = n / len;
    if (!vp.faces_camera(p[0], unit)) return;
    PaintedPolygon out;
    out.color = lit_color(mesh.color, unit);
    out.layer = in_ground_layer(p) ? PaintLayer::kGround : PaintLayer::kScene;
    out.stripes = mesh.texture;
    out.normal = unit;
    const int coarsest = static_cast<int>(std::log2(std::max(look.width, look.height)));
    const glm::vec3& from = vp.position();
    pieces.clear();
    pieces.push_back({{p[0], p[1], p[2]}, {uv[0], uv[1], uv[2]}, 0});
    while (!pieces.empty()) {
      const GroundPiece t = pieces.back();
      pieces.pop_back();
      const glm::vec3 centre = (t.p[0] + t.p[1] + t.p[2]) / 3.0f;
      float reach = 0.0f, nearest = 1e30f, longest = 0.0f;
      for (int i = 0; i < 3; ++i) {
        reach = std::max(reach, glm::length(t.p[i] - centre));
        nearest = std::min(nearest, glm::length(t.p[i] - from));
        longest = std::max(longest, glm::length(t.p[(i + 1) % 3] - t.p[i]));
      }
      if (!vp.sphere_in_view(centre, reach)) continue;
      if (t.splits < kMostSplits && longest > kNearSplit * nearest) {
        glm::vec3 mp[3];
        glm::vec2 muv[3];
        for (int i = 0; i < 3; ++i) {
          mp[i] = 0.5f * (t.p[i] + t.p[(i + 1) % 3]);
          muv[i] = 0.5f * (t.uv[i] + t.uv[(i + 1) % 3]);
        }
        // The corners' three and the middle one, each wound as the tile.
        const int s = t.splits + 1;
        pieces.push_back({{t.p[0], mp[0], mp[2]}, {t.uv[0], muv[0], muv[2]}, s});
        pieces.push_back({{mp[0], t.p[1], mp[1]}, {muv[0], t.uv[1], muv[1]}, s});
        pieces.push_back({{mp[2], mp[1], t.p[2]}, {muv[2], muv[1], t.uv[2]}, s});
        pieces.push_back({{mp[0], mp[1], mp[2]}, {muv[0], muv[1], muv[2]}, s});
        continue;
      }
      out.height = std::max({t.p[0].y, t.p[1].y, t.p[2].y});
      if (!add_polygon(t.p, t.uv, nullptr, 3, out)) continue;
      PaintedPolygon& added = polygons_.back();
      glm::vec2 at[3], tex[3];
      for (int i = 0; i < 3; ++i) {
        at[i] = vertices_[added.first + i].position;
        tex[i] = vertices_[added.first + i].uv;
      }
      added.level = mip_level(at, tex, glm::vec2(look.width, look.height), coarsest);
    }
  };

  // Each mesh's number in this frame, and the first mesh of each object (a parent is
  // visited before its children).
  int next_mesh = 0;
  mesh_of_.clear();
  auto& mesh_of = mesh_of_;
  for (const ObjectRef& root : world.roots()) {
    visit_active(root, [&](const Object& o) {
      for (const auto& c : o.components()) {
        if (!c->alive() || !c->enabled()) continue;
        if (const auto* mesh = dynamic_cast<const Mesh*>(c.get())) {
          const int mesh_index = next_mesh++;
          mesh_of.try_emplace(&o, mesh_index);
          // A quad on an object whose parent has a shape is a card on that shape's face.
          int card_on = -1;
          if (mesh->shape == MeshShape::kQuad) {
            if (const Object* parent = o.parent().get()) {
              if (auto it = mesh_of.find(parent); it != mesh_of.end()) card_on = it->second;
            }
          }
          const glm::vec3 pos = o.position();
          const glm::quat rot = o.rotation();
          const glm::vec3 scale = o.lossy_scale();
          // A shape lies within half its size's diagonal of its centre: one wholly out of
          // view is not built at all (a town of houses behind the camera costs nothing).
          const float radius = 0.5f * glm::length(scale * mesh->size);
          if (!vp.sphere_in_view(pos, radius)) continue;
          if (look_.shadows && mesh->shadow) {
            if (const auto shadow =
                    blob_shadow(mesh->shape, mesh->size, pos, rot, scale, kGroundLayerHeight)) {
              add_shadow(*shadow);
            }
          }
          // How far across the picture the shape may reach, in output pixels.
          const float pixels_per_unit = vp.picture_height_per_unit(vp.to_view(pos).z) * picture.h;
          const float pixels = 2.0f * radius * pixels_per_unit;
          // A mirroring scale turns the faces inside out; swapping two corners turns them back.
          const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
          auto to_world = [&](const MeshTriangle& t, glm::vec3(&p)[3], glm::vec2(&uv)[3]) {
            for (int i = 0; i < 3; ++i) {
              p[i] = pos + rot * (scale * t.p[i]);
              uv[i] = t.uv[i];
            }
            if (mirrored) {
              std::swap(p[1], p[2]);
              std::swap(uv[1], uv[2]);
            }
          };
          // A flat quad's two halves are sorted as one, at their mean depth: halves sorted
          // apart let a neighbour's face show through one of them as a sliver.
          auto emit = [&](const std::vector<MeshTriangle>& tris, const std::string& stripes) {
            std::size_t half = polygons_.size();  // the first half's polygons start here
            for (std::size_t i = 0; i < tris.size(); ++i) {
              const MeshTriangle& t = tris[i];
              const std::size_t before = polygons_.size();
              glm::vec3 p[3];
              glm::vec2 uv[3];
              to_world(t, p, uv);
              add_triangle(p, uv, *mesh, stripes, t.band);
              for (std::size_t k = before; k < polygons_.size(); ++k) {
                polygons_[k].mesh = mesh_index;
                polygons_[k].card_on = card_on;
              }
              const bool second_half = i > 0 && is_second_half(tris[i - 1], t);
              if (second_half && half < before && before < polygons_.size()) {
                const float depth = 0.5f * (polygons_[half].depth + polygons_[before].depth);
                for (std::size_t k = half; k < polygons_.size(); ++k) polygons_[k].depth = depth;
              }
              half = before;
            }
          };
          local_.clear();
          // A surface's texture left out (WorldLook::ground) leaves its face plain; painted
          // lines keep theirs, which is what makes a dash a dash.
          const std::optional<GroundLook> ground = ground_look(mesh->texture);
          bool u_along_z = false;
          const bool grounded = ground && (look_.ground || !ground->surface) &&
                                build_ground_tiles(mesh->shape, mesh->size,
                                                   ground_periods(*mesh, *ground, scale, u_along_z),
                                                   u_along_z, local_);
          for (const MeshTriangle& t : local_) {
            glm::vec3 p[3];
            glm::vec2 uv[3];
            to_world(t, p, uv);
            add_ground_triangle(p, uv, *mesh, *ground);
          }
          local_.clear();
          const bool striped =
              !ground && !mesh->texture.empty() &&
              build_stripe_faces(mesh->shape, mesh->size, horizontal_texture_offset(o), local_);
          if (striped) emit(local_, mesh->texture);
          ShapeDetail detail;
          detail.without_stripe_face = striped || grounded;
          detail.cylinder_sides = cylinder_sides_for(
              std::max(std::abs(scale.x * mesh->size.x), std::abs(scale.z * mesh->size.z)) *
              pixels_per_unit);
          // A shape this small on screen cannot show its faces' order going wrong.
          detail.whole_faces = pixels < kWholeFacesBelow;
          detail.painted_kerb = mesh->bandColor.a > 0.0f;
          local_.clear();
          if (mesh->shape == MeshShape::kProfile) {
            build_profile(mesh->profile, mesh->widths, mesh->taper, mesh->size, local_);
          } else {
            build_shape(mesh->shape, mesh->size, local_, detail);
          }
          // A plane lying in the ground layer goes whole: the ground is ordered by height,
          // so cutting it into pieces would only multiply its triangles.
          if (mesh->shape == MeshShape::kPlane && !detail.whole_faces && !local_.empty()) {
            glm::vec3 p[3];
            glm::vec2 uv[3];
            to_world(local_.front(), p, uv);
            if (in_ground_layer(p)) {
              detail.whole_faces = true;
              local_.clear();
              build_shape(mesh->shape, mesh->size, local_, detail);
            }
          }
          emit(local_, {});
          if (look_.halos && mesh->glow) {
            const glm::vec3 extent = glm::abs(scale * mesh->size);
            add_halo(pos, 0.5f * std::max({extent.x, extent.y, extent.z}), mesh->color);
          }
        } else if (const auto* text = dynamic_cast<const Text3D*>(c.get())) {
          const glm::vec3 v = vp.to_view(o.position());
          if (text->text.empty() || v.z < vp.near() || v.z > vp.far()) continue;
          const glm::vec4 clip = vp.to_clip(v);
          if (std::abs(clip.x) > kGuardBand * clip.w || std::abs(clip.y) > kGuardBand * clip.w) {
            continue;
          }
          const glm::vec2 q = ViewProjection::to_picture(clip);
          float alpha = 1.0f;
          const float height = near_text_height(
              text->size * vp.picture_height_per_unit(v.z) * picture.h * 2.0f, picture.h, alpha);
          if (alpha <= 0.0f) continue;
          Color color = text->color;
          color.a *= alpha;
          texts_.push_back({text->text,
                            {picture.x + q.x * picture.w, picture.y + q.y * picture.h},
                            height,
                            color,
                            v.z});
        }
      }
    });
  }

  // Layer by layer; the sky as built, the ground layer bottom up, the rest far
  // to near; stable, so that stripes stay just after the face below them.
  std::stable_sort(polygons_.begin(), polygons_.end(),
                   [](const PaintedPolygon& a, const PaintedPolygon& b) {
                     if (a.layer != b.layer) return a.layer < b.layer;
                     if (a.layer == PaintLayer::kSky) return false;
                     const bool ground = a.layer == PaintLayer::kGround;
                     if (ground && a.height != b.height) return a.height < b.height;
                     // Paint at one height shows over all that height's plain faces.
                     if (ground && a.stripes.empty() != b.stripes.empty()) {
                       return a.stripes.empty();
                     }
                     return a.depth > b.depth;
                   });
  order_cards();
  std::stable_sort(texts_.begin(), texts_.end(),
                   [](const PaintedText& a, const PaintedText& b) { return a.depth > b.depth; });
}

bool ScenePainter::add_polygon(const glm::vec3* p, const glm::vec2* uv, const float* haze, int n,
                               PaintedPolygon out) {
  const ViewProjection& vp = *vp_;
  poly_.clear();
  for (int i = 0; i < n; ++i) {
    poly_.push_back({vp.to_clip(vp.to_view(p[i])), uv[i], haze ? haze[i] : 0.0f});
  }
  clip_polygon(poly_, scratch_, vp.near(), vp.far());
  if (poly_.empty()) return false;
  out.first = vertices_.size();
  out.count = poly_.size();
  float depth = 0.0f;
  for (const ClipVertex& v : poly_) {
    const glm::vec2 q = ViewProjection::to_picture(v.c);
    vertices_.push_back({{picture_.x + q.x * picture_.w, picture_.y + q.y * picture_.h},
                         v.uv,
                         haze ? v.haze : haze_at(v.c.z)});
    depth += v.c.z;
  }
  out.depth = depth / static_cast<float>(poly_.size());
  polygons_.push_back(std::move(out));
  return true;
}

void ScenePainter::paint_sky(const SkyColors& sky) {
  if (sky_.empty()) sky_ = build_sky();
  // Halfway between the clip planes, so that all of the dome is in range.
  const float radius = 0.5f * (vp_->near() + vp_->far());
  const glm::vec3 eye = vp_->position();
  for (const SkyTriangle& t : sky_) {
    const glm::vec3 p[3] = {eye + t.dir[0] * radius, eye + t.dir[1] * radius,
                            eye + t.dir[2] * radius};
    PaintedPolygon out;
    out.layer = PaintLayer::kSky;
    out.color = t.cloud ? Color{1.0f, 1.0f, 1.0f, 0.95f} : sky.zenith;
    if (t.cloud) out.stripes = "cloud";
    add_polygon(p, t.uv, t.haze, 3, std::move(out));
  }
}

void ScenePainter::add_halo(const glm::vec3& centre, float reach, const Color& color) {
  static constexpr glm::vec2 kCorners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const float r = kHaloSize * reach + kHaloLeast;
  const glm::vec3 right = camera_rotation_ * glm::vec3(r, 0, 0);
  const glm::vec3 up = camera_rotation_ * glm::vec3(0, r, 0);
  const glm::vec3 p[4] = {centre - right - up, centre + right - up, centre + right + up,
                          centre - right + up};
  PaintedPolygon out;
  out.color = {color.r, color.g, color.b, color.a * kHaloAlpha};
  out.stripes = "glow";
  out.fades_in_haze = true;
  if (add_polygon(p, kCorners, nullptr, 4, std::move(out))) {
    // Over the lamp and its housing, which lie at about its depth.
    polygons_.back().depth -= reach + kHaloLeast;
  }
}

void ScenePainter::add_shadow(const BlobShadow& shadow) {
  static constexpr glm::vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  PaintedPolygon out;
  out.layer = PaintLayer::kShadow;
  out.color = {0.04f, 0.05f, 0.08f, shadow.alpha};
  out.stripes = "shadow";
  out.fades_in_haze = true;
  out.height = kShadowY;
  add_polygon(shadow.corners, kCorners, nullptr, 4, std::move(out));
}

void ScenePainter::order_cards() {
  // The last-drawn face of each mesh that carries cards, by which way it faces.
  struct Face {
    std::size_t at;
    glm::vec3 normal;
  };
  std::unordered_map<int, std::vector<Face>> faces;
  for (const PaintedPolygon& p : polygons_) {
    if (p.card_on >= 0) faces.try_emplace(p.card_on);
  }
  if (faces.empty()) return;
  for (std::size_t i = 0; i < polygons_.size(); ++i) {
    const PaintedPolygon& p = polygons_[i];
    if (auto it = faces.find(p.mesh); it != faces.end() && p.layer == PaintLayer::kScene) {
      it->second.push_back({i, p.normal});
    }
  }
  // Each polygon's place: its own, or for a card just after the last of its face's polygons
  // (twice the index, and one more for a card, so that it comes after that face).
  std::vector<std::pair<std::size_t, std::size_t>> order;  // (place, index)
  order.reserve(polygons_.size());
  bool moved = false;
  for (std::size_t i = 0; i < polygons_.size(); ++i) {
    std::size_t place = 2 * i;
    const PaintedPolygon& p = polygons_[i];
    if (p.card_on >= 0) {
      for (const Face& f : faces[p.card_on]) {
        if (2 * f.at + 1 > place && glm::dot(f.normal, p.normal) > kSameFacing) {
          place = 2 * f.at + 1;
          moved = true;
        }
      }
    }
    order.emplace_back(place, i);
  }
  if (!moved) return;
  // Stable: cards moved behind one face keep their order (a pattern stays on its plain face).
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  sorted_.clear();
  for (const auto& [place, i] : order) sorted_.push_back(std::move(polygons_[i]));
  polygons_.swap(sorted_);
}

std::optional<glm::vec2> ScenePainter::to_screen(const glm::vec3& world) const {
  if (!vp_) return std::nullopt;
  const glm::vec3 v = vp_->to_view(world);
  if (v.z < vp_->near() || v.z > vp_->far()) return std::nullopt;
  const glm::vec2 q = ViewProjection::to_picture(vp_->to_clip(v));
  return glm::vec2(picture_.x + q.x * picture_.w, picture_.y + q.y * picture_.h);
}

}  // namespace lp
