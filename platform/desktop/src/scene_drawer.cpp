/*
 * Draws a painted scene by gathering polygons into shared vertex and index buffers and sending
 * each run with the same pattern in one call. flush empties the buffers, so it must run with the
 * old texture before a new run begins. Texts follow once the polygons are out.
 */
#include "platform/desktop/src/scene_drawer.h"

#include <algorithm>

namespace lp {

namespace {
Uint8 to_byte(float v) {
  // Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 becomes 128.
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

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

// Depth, height and ground flag are left out: they only steer the painter's sort, and the order of
// the polygons already shows its outcome.
void SceneDrawer::fingerprint(const ScenePainter& painted, FrameFingerprint& f) {
  for (const PaintedVertex& v : painted.vertices()) {
    f.add_all(v.position.x, v.position.y, v.uv.x, v.uv.y);
  }
  for (const PaintedPolygon& p : painted.polygons()) {
    f.add_all(p.first, p.count, p.color.r, p.color.g, p.color.b, p.color.a);
    f.add(p.stripes);
  }
  for (const PaintedText& t : painted.texts()) {
    f.add(t.text);
    f.add_all(t.center.x, t.center.y, t.height, t.color.r, t.color.g, t.color.b, t.color.a);
  }
}

void SceneDrawer::draw(const ScenePainter& painted) {
  triangles_ = 0;
  calls_ = 0;
  const auto& verts = painted.vertices();
  const std::string* run = nullptr;  // the pattern of the run being gathered; null: plain
  SDL_Texture* run_texture = nullptr;
  for (const PaintedPolygon& p : painted.polygons()) {
    const std::string* pattern = p.stripes.empty() ? nullptr : &p.stripes;
    const bool same_run =
        (pattern == nullptr) == (run == nullptr) && (!pattern || *pattern == *run);
    if (!same_run) {
      flush(run_texture);
      run = pattern;
      run_texture = pattern ? sprites_.stripes(*pattern) : nullptr;
    }
    // Drawn with a null texture, the face would be covered in solid stripe colour; skipped, the
    // plain face beneath stays visible.
    if (pattern && !run_texture) continue;  // the pattern's texture could not be made
    const SDL_Color color{to_byte(p.color.r), to_byte(p.color.g), to_byte(p.color.b),
                          to_byte(p.color.a)};
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < p.count; ++i) {
      const PaintedVertex& v = verts[p.first + i];
      vertices_.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
    }
    // A fan from the first vertex, valid because the clipped polygons are convex: five vertices
    // give 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t i = 1; i + 1 < p.count; ++i) {
      indices_.insert(indices_.end(),
                      {base, base + static_cast<int>(i), base + static_cast<int>(i) + 1});
    }
  }
  flush(run_texture);
  for (const PaintedText& t : painted.texts())
    text_.draw_centered(t.text, t.height, t.color, t.center);
}

}  // namespace lp
