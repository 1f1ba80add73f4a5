// SceneDrawer: hands the ScenePainter's polygons to SDL_RenderGeometry, a
// run of plain faces in one call and each run of stripe faces in one call
// with its pattern's texture, so that the painter's order holds.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/desktop/src/scene_painter.h"
#include "platform/desktop/src/sprite_cache.h"
#include "platform/desktop/src/text_renderer.h"

namespace lp {

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, SpriteCache& sprites, TextRenderer& text)
      : renderer_(renderer), sprites_(sprites), text_(text) {}

  void draw(const ScenePainter& painted);

 private:
  void flush(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextRenderer& text_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace lp
