#include "platform/desktop/src/scene_drawer.h"

#include <algorithm>

#include "platform/desktop/src/scene_light.h"

namespace lp {

namespace {
Uint8 to_byte(float v) {
  // Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 becomes 128.
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

void SceneDrawer::fingerprint(const ScenePainter& painted, FrameFingerprint& f) {
  for (const PaintedVertex& v : painted.vertices()) {
    f.add_all(v.position.x, v.position.y, v.uv.x, v.uv.y, v.haze);
  }
  const Color& haze = painted.haze_color();
  f.add_all(haze.r, haze.g, haze.b);
  for (const PaintedPolygon& p : painted.polygons()) {
    f.add_all(p.first, p.count, p.color.r, p.color.g, p.color.b, p.color.a, p.level);
    f.add(p.stripes);
  }
  for (const PaintedText& t : painted.texts()) {
    f.add(t.text);
    f.add_all(t.center.x, t.center.y, t.height, t.color.r, t.color.g, t.color.b, t.color.a);
  }
}

void SceneDrawer::flush(SDL_Texture* texture) {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    triangles_ += static_cast<int>(indices_.size() / 3);
    ++calls_;
  }
  vertices_.clear();
  indices_.clear();
}

void SceneDrawer::draw(const ScenePainter& painted) {
  triangles_ = 0;
  calls_ = 0;
  vertices_.clear();
  indices_.clear();
  const auto& verts = painted.vertices();
  const Color& haze = painted.haze_color();
  // The bands are settled before the texture is asked for: a pattern seen for
  // the first time grows the atlas.
  for (const PaintedPolygon& p : painted.polygons()) {
    if (p.level >= 0) {
      atlas_.ground(p.stripes);
    } else {
      atlas_.band(p.stripes);
    }
  }
  SDL_Texture* atlas = atlas_.texture(renderer_);
  // Opaque plain faces - most of the picture - are drawn untextured and
  // without blending: the software rasteriser then writes each pixel without
  // reading it first. So are the ground's opaque surfaces (asphalt, grass,
  // slabs), on the atlas. Everything else goes on the atlas, blended: stripes,
  // the plain face right under a stripe piece (so that a striped face above
  // the ground, plain then pattern, is one run) and faces that are not opaque.
  const auto& polygons = painted.polygons();
  enum class Run { kNone, kOpaque, kSurface, kAtlas } run = Run::kNone;
  auto kind = [&](std::size_t i) {
    const PaintedPolygon& p = polygons[i];
    if (p.level >= 0) {
      return atlas_.ground(p.stripes).opaque && p.color.a >= 1.0f ? Run::kSurface : Run::kAtlas;
    }
    const bool base_of_stripes =
        i + 1 < polygons.size() && !polygons[i + 1].stripes.empty() && polygons[i + 1].level < 0;
    return p.stripes.empty() && p.color.a >= 1.0f && !base_of_stripes ? Run::kOpaque : Run::kAtlas;
  };
  auto finish = [&] {
    if (run == Run::kOpaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (run == Run::kSurface && atlas) SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
    flush(run == Run::kOpaque ? nullptr : atlas);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (atlas) SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  };
  for (std::size_t n = 0; n < polygons.size(); ++n) {
    const PaintedPolygon& p = polygons[n];
    const Run k = kind(n);
    if (k != run) {
      finish();
      run = k;
    }
    // Without the atlas (SDL refused it) stripes and lines are left out and the rest drawn
    // plain.
    if (!atlas && !p.stripes.empty() && k != Run::kSurface) continue;
    const StripeAtlas::Ground* ground = p.level >= 0 ? &atlas_.ground(p.stripes) : nullptr;
    const StripeAtlas::Band& band =
        ground ? ground->levels[std::min<std::size_t>(p.level, ground->levels.size() - 1)]
               : atlas_.band(p.stripes);
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < p.count; ++i) {
      const PaintedVertex& v = verts[p.first + i];
      Color c = p.color;
      if (p.fades_in_haze) {
        c.a *= 1.0f - v.haze;
      } else if (v.haze > 0.0f) {
        c = hazed(c, haze, v.haze);
      }
      // A surface's texture darkens its colour by its mean; this brings the mean back.
      if (ground && atlas)
        c = {c.r * ground->gain.r, c.g * ground->gain.g, c.b * ground->gain.b, c.a};
      const SDL_Color color{to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
      const glm::vec2 uv = k != Run::kOpaque && atlas
                               ? atlas_.map(band, p.stripes.empty() ? glm::vec2(0.5f) : v.uv)
                               : v.uv;
      vertices_.push_back({{v.position.x, v.position.y}, color, {uv.x, uv.y}});
    }
    for (std::size_t i = 1; i + 1 < p.count; ++i) {
      indices_.insert(indices_.end(),
                      {base, base + static_cast<int>(i), base + static_cast<int>(i) + 1});
    }
  }
  finish();
  for (const PaintedText& t : painted.texts())
    text_.draw_centered(t.text, t.height, t.color, t.center);
}

}  // namespace lp
