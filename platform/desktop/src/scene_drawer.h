// SceneDrawer: hands the ScenePainter's polygons to SDL_RenderGeometry in
// painter's order, all in one call on the stripe atlas (stripe_atlas.h);
// counts the triangles and calls of the last frame drawn.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/desktop/src/scene_painter.h"
#include "platform/desktop/src/stripe_atlas.h"
#include "platform/desktop/src/text_renderer.h"

namespace lp {

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, TextRenderer& text) : renderer_(renderer), text_(text) {}

  void draw(const ScenePainter& painted);
  // Adds what draw() would draw to `f`.
  static void fingerprint(const ScenePainter& painted, FrameFingerprint& f);

  int triangles() const { return triangles_; }
  int calls() const { return calls_; }

 private:
  void flush(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  StripeAtlas atlas_;
  TextRenderer& text_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int triangles_ = 0;
  int calls_ = 0;
};

}  // namespace lp
