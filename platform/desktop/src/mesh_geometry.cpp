#include "platform/desktop/src/mesh_geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace lp {

namespace {

// A quad a, b, c, d in order around its front (counter-clockwise seen from
// the side its normal points to).
void quad(std::vector<MeshTriangle>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  out.push_back({{a, b, c}});
  out.push_back({{a, c, d}});
}

// How many pieces a face edge of that length is cut into: the painter's
// sort orders whole faces, so a long floor in one piece would be drawn over
// the things standing on it. Pieces of about kPieceLength units, at most kMaxPieces.
constexpr float kPieceLength = 4.0f;
constexpr int kMaxPieces = 16;
int pieces(float length) {
  return std::clamp(static_cast<int>(std::ceil(std::abs(length) / kPieceLength)), 1, kMaxPieces);
}

// The same quad cut into a grid, a to b in `nb` rows and a to d in `nd` columns.
void grid(std::vector<MeshTriangle>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  const int nb = pieces(glm::length(b - a)), nd = pieces(glm::length(d - a));
  auto at = [&](int i, int j) {
    const float s = static_cast<float>(i) / static_cast<float>(nb);
    const float t = static_cast<float>(j) / static_cast<float>(nd);
    return glm::mix(glm::mix(a, b, s), glm::mix(d, c, s), t);
  };
  for (int i = 0; i < nb; ++i) {
    for (int j = 0; j < nd; ++j) quad(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  }
}

// A flat face: one quad when `whole`, else cut into a grid.
void face(std::vector<MeshTriangle>& out, bool whole, glm::vec3 a, glm::vec3 b, glm::vec3 c,
          glm::vec3 d) {
  if (whole) {
    quad(out, a, b, c, d);
  } else {
    grid(out, a, b, c, d);
  }
}

void box(std::vector<MeshTriangle>& out, const glm::vec3& h, bool without_top, bool whole) {
  auto side = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    face(out, whole, a, b, c, d);
  };
  const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                          {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                          {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
  side(p[0], p[3], p[2], p[1]);                    // -Z
  side(p[4], p[5], p[6], p[7]);                    // +Z
  side(p[0], p[4], p[7], p[3]);                    // -X
  side(p[1], p[2], p[6], p[5]);                    // +X
  if (!without_top) side(p[3], p[7], p[6], p[2]);  // +Y
  side(p[0], p[1], p[5], p[4]);                    // -Y
}

void cylinder(std::vector<MeshTriangle>& out, const glm::vec3& h, int sides) {
  const glm::vec3 top(0, h.y, 0), bottom(0, -h.y, 0);
  auto rim = [&](int i, float y) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    return glm::vec3(h.x * std::cos(a), y, h.z * std::sin(a));
  };
  for (int i = 0; i < sides; ++i) {
    const glm::vec3 b0 = rim(i, -h.y), b1 = rim(i + 1, -h.y);
    const glm::vec3 t0 = rim(i, h.y), t1 = rim(i + 1, h.y);
    quad(out, b0, t0, t1, b1);
    out.push_back({{top, t1, t0}});
    out.push_back({{bottom, b0, b1}});
  }
}

// A flat arrow pointing +Z: a shaft and a head, extruded by the thickness.
void arrow(std::vector<MeshTriangle>& out, const glm::vec3& h) {
  const float shaft = h.x * 0.45f;  // half-width of the shaft
  const float neck = h.z * 0.1f;    // where the head starts
  // The outline, from the tail's left corner round by the tip.
  const glm::vec2 o[7] = {{-shaft, -h.z}, {-shaft, neck}, {-h.x, neck}, {0, h.z},
                          {h.x, neck},    {shaft, neck},  {shaft, -h.z}};
  auto top = [&](int i) { return glm::vec3(o[i].x, h.y, o[i].y); };
  auto bot = [&](int i) { return glm::vec3(o[i].x, -h.y, o[i].y); };
  // The outline runs clockwise seen from above, so the top's corners go
  // 0, 1, 5, 6 for the normal to point up, and the sides take each edge backwards.
  quad(out, top(0), top(1), top(5), top(6));
  out.push_back({{top(2), top(3), top(4)}});
  quad(out, bot(0), bot(6), bot(5), bot(1));
  out.push_back({{bot(2), bot(4), bot(3)}});
  if (h.y <= 0.0f) return;
  for (int i = 0; i < 7; ++i) {
    const int j = (i + 1) % 7;
    quad(out, bot(j), top(j), top(i), bot(i));
  }
}

// Kerb stones along Z: a cross-section with upright sides and a flat top meeting in bevels
// of a quarter of the smaller of thickness and height, drawn out a stone at a time
// (a local unit; the last cut short), every other one a band stone when `painted`. The
// ends and the underside are closed; stones of one kerb meet without faces between them.
void kerb(std::vector<MeshTriangle>& out, const glm::vec3& h, bool painted, bool whole) {
  const float bevel = 0.5f * std::min(h.x, h.y);
  // Round the section from the bottom of the -X side, as seen from -Z.
  const glm::vec2 s[6] = {{-h.x, -h.y},       {-h.x, h.y - bevel}, {-h.x + bevel, h.y},
                          {h.x - bevel, h.y}, {h.x, h.y - bevel},  {h.x, -h.y}};
  auto at = [&](int i, float z) { return glm::vec3(s[i].x, s[i].y, z); };
  // Stones of a metre where they are painted; else pieces as long as a face's (see grid).
  const float length = 2.0f * h.z;
  const int n = painted ? std::max(1, static_cast<int>(std::ceil(length - 1e-3f)))
                        : (whole ? 1 : pieces(length));
  const float step = painted ? 1.0f : length / static_cast<float>(n);
  for (int k = 0; k < n; ++k) {
    const float z0 = -h.z + static_cast<float>(k) * step;
    const float z1 = std::min(h.z, z0 + step);
    const std::size_t first = out.size();
    for (int i = 0; i < 5; ++i) quad(out, at(i, z0), at(i, z1), at(i + 1, z1), at(i + 1, z0));
    if (painted && k % 2 == 1) {
      for (std::size_t t = first; t < out.size(); ++t) out[t].band = true;
    }
  }
  quad(out, at(5, -h.z), at(5, h.z), at(0, h.z), at(0, -h.z));  // the underside
  for (float z : {-h.z, h.z}) {
    const bool front = z > 0.0f;  // +Z end: its normal points +Z
    for (int i = 1; i < 5; ++i) {
      if (front) {
        out.push_back({{at(0, z), at(i + 1, z), at(i, z)}});
      } else {
        out.push_back({{at(0, z), at(i, z), at(i + 1, z)}});
      }
    }
  }
}

// A bollard: rings of (height share -0.5 .. 0.5, radius share) from the foot up to a domed
// top, the band between the second and third.
constexpr glm::vec2 kBollardRings[] = {{-0.5f, 1.0f}, {0.18f, 1.0f}, {0.32f, 1.0f}, {0.38f, 0.96f},
                                       {0.44f, 0.8f}, {0.48f, 0.5f}, {0.5f, 0.0f}};

void bollard(std::vector<MeshTriangle>& out, const glm::vec3& size, int sides) {
  auto rim = [&](int i, glm::vec2 ring) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    return glm::vec3(0.5f * size.x * ring.y * std::cos(a), ring.x * size.y,
                     0.5f * size.z * ring.y * std::sin(a));
  };
  constexpr int kRings = sizeof(kBollardRings) / sizeof(kBollardRings[0]);
  const glm::vec3 foot(0.0f, -0.5f * size.y, 0.0f);
  for (int i = 0; i < sides; ++i) {
    out.push_back({{foot, rim(i, kBollardRings[0]), rim(i + 1, kBollardRings[0])}});
    for (int r = 0; r + 1 < kRings; ++r) {
      const glm::vec3 b0 = rim(i, kBollardRings[r]), b1 = rim(i + 1, kBollardRings[r]);
      const glm::vec3 t0 = rim(i, kBollardRings[r + 1]), t1 = rim(i + 1, kBollardRings[r + 1]);
      const std::size_t first = out.size();
      if (r + 2 == kRings) {
        out.push_back({{b0, t0, b1}});  // the top ring closes at the tip
      } else {
        quad(out, b0, t0, t1, b1);
      }
      if (r == 1) {
        for (std::size_t t = first; t < out.size(); ++t) out[t].band = true;
      }
    }
  }
}

}  // namespace

void build_shape(MeshShape shape, const glm::vec3& size, std::vector<MeshTriangle>& out,
                 const ShapeDetail& detail) {
  const glm::vec3 h = size * 0.5f;
  auto flat = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    if (!detail.without_stripe_face) face(out, detail.whole_faces, a, b, c, d);
  };
  switch (shape) {
    case MeshShape::kBox:
      box(out, h, detail.without_stripe_face, detail.whole_faces);
      break;
    case MeshShape::kPlane:
      flat({-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z});
      break;
    case MeshShape::kQuad:
      flat({-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0});
      break;
    case MeshShape::kCylinder:
      cylinder(out, h, std::max(3, detail.cylinder_sides));
      break;
    case MeshShape::kArrow:
      arrow(out, h);
      break;
    case MeshShape::kKerb:
      kerb(out, h, detail.painted_kerb, detail.whole_faces);
      break;
    case MeshShape::kBollard:
      bollard(out, size, std::max(3, detail.cylinder_sides));
      break;
    case MeshShape::kProfile:
      break;  // build_profile: it needs the mesh's stations
  }
}

void build_profile(const std::vector<glm::vec3>& stations, const std::vector<float>& widths,
                   float taper, const glm::vec3& size, std::vector<MeshTriangle>& out) {
  if (stations.size() < 2) return;
  // Each station's four corners: left and right, bottom and top.
  struct Corners {
    glm::vec3 lb, lt, rt, rb;
  };
  auto corners = [&](std::size_t i) {
    const glm::vec3& s = stations[i];
    const float w = 0.5f * size.x * (i < widths.size() ? widths[i] : 1.0f);
    const float wt = w * (1.0f - std::clamp(taper, 0.0f, 1.0f));
    const float z = s.x * size.z, b = s.y * size.y, t = s.z * size.y;
    return Corners{{-w, b, z}, {-wt, t, z}, {wt, t, z}, {w, b, z}};
  };
  // Windings as the box's faces (see box above): each normal points out.
  const Corners first = corners(0), last = corners(stations.size() - 1);
  quad(out, first.lb, first.lt, first.rt, first.rb);  // -Z
  quad(out, last.lb, last.rb, last.rt, last.lt);      // +Z
  for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
    const Corners a = corners(i), b = corners(i + 1);
    quad(out, a.lb, b.lb, b.lt, a.lt);  // -X
    quad(out, a.rb, a.rt, b.rt, b.rb);  // +X
    quad(out, a.lt, b.lt, b.rt, a.rt);  // top
    quad(out, a.lb, a.rb, b.rb, b.lb);  // bottom
  }
}

int cylinder_sides_for(float pixels) {
  if (pixels >= 48.0f) return kCylinderSides;
  return pixels >= 12.0f ? 12 : 8;
}

bool build_stripe_faces(MeshShape shape, const glm::vec3& size, float offset,
                        std::vector<MeshTriangle>& out) {
  const glm::vec3 h = size * 0.5f;
  glm::vec3 lo_axis, hi_axis;  // the v = 0 and v = 1 edge points at x = 0
  switch (shape) {
    case MeshShape::kPlane:
      lo_axis = {0, 0, -h.z};
      hi_axis = {0, 0, h.z};
      break;
    case MeshShape::kBox:
      lo_axis = {0, h.y, -h.z};
      hi_axis = {0, h.y, h.z};
      break;
    case MeshShape::kQuad:
      lo_axis = {0, -h.y, 0};
      hi_axis = {0, h.y, 0};
      break;
    default:
      return false;
  }
  if (size.x <= 0.0f) return true;
  // u at the -X edge; a repeat boundary wherever u is whole.
  const float u0 = std::fmod(offset, 1.0f) + (offset < 0 ? 1.0f : 0.0f);
  const float u_end = u0 + size.x;
  for (float u = u0; u < u_end - 1e-5f;) {
    const float next = std::min(std::floor(u) + 1.0f, u_end);
    const float x0 = -h.x + (u - u0), x1 = -h.x + (next - u0);
    const float s0 = u - std::floor(u), s1 = next - std::floor(u);
    const glm::vec3 a = lo_axis + glm::vec3(x0, 0, 0), b = hi_axis + glm::vec3(x0, 0, 0);
    const glm::vec3 c = hi_axis + glm::vec3(x1, 0, 0), d = lo_axis + glm::vec3(x1, 0, 0);
    out.push_back({{a, b, c}, {{s0, 0}, {s0, 1}, {s1, 1}}});
    out.push_back({{a, c, d}, {{s0, 0}, {s1, 1}, {s1, 0}}});
    u = next;
  }
  return true;
}

bool build_ground_tiles(MeshShape shape, const glm::vec3& size, glm::vec2 period, bool u_along_z,
                        std::vector<MeshTriangle>& out) {
  if (shape != MeshShape::kPlane && shape != MeshShape::kBox) return false;
  const glm::vec3 h = size * 0.5f;
  const float y = shape == MeshShape::kBox ? h.y : 0.0f;
  // Each side's tile length and count; the last tile is cut short at the edge.
  auto tiles = [](float length, float step, float& tile) {
    tile = std::max({step, length / static_cast<float>(kMaxTiles), 1e-6f});
    return std::clamp(static_cast<int>(std::ceil(length / tile - 1e-4f)), 1, kMaxTiles);
  };
  float tx = 0.0f, tz = 0.0f;
  const int nx = tiles(std::abs(size.x), period.x, tx), nz = tiles(std::abs(size.z), period.y, tz);
  for (int i = 0; i < nx; ++i) {
    const float x0 = -h.x + static_cast<float>(i) * tx, x1 = std::min(x0 + tx, h.x);
    for (int j = 0; j < nz; ++j) {
      const float z0 = -h.z + static_cast<float>(j) * tz, z1 = std::min(z0 + tz, h.z);
      const float u1 = (x1 - x0) / tx, v1 = (z1 - z0) / tz;
      auto uv = [&](float u, float v) { return u_along_z ? glm::vec2(v, u) : glm::vec2(u, v); };
      const glm::vec3 a(x0, y, z0), b(x0, y, z1), c(x1, y, z1), d(x1, y, z0);
      out.push_back({{a, b, c}, {uv(0, 0), uv(0, v1), uv(u1, v1)}});
      out.push_back({{a, c, d}, {uv(0, 0), uv(u1, v1), uv(u1, 0)}});
    }
  }
  return true;
}

}  // namespace lp
