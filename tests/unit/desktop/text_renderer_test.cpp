// Text through SDL_ttf, drawn into a software renderer on a plain surface
// (no window needed).
#include "platform/desktop/src/text_renderer.h"

#include <gtest/gtest.h>

#include "platform/desktop/src/sdl_handles.h"

namespace lp {
namespace {

// A camera gliding towards a 3D sign asks for a new text size every frame;
// the renderer keeps to the few sizes of its ladder instead of a texture
// (and a font) for each.
TEST(TextRendererTest, WorldTextGrowingEveryFrameKeepsAFewTextures) {
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(surface);
  RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(renderer);
  Log log;
  TextRenderer text(renderer.get(), log);
  ASSERT_TRUE(text.available()) << (log.lines().empty() ? "" : log.lines().back().text);

  const Color white{1, 1, 1, 1};
  for (float px = 20.0f; px < 400.0f; px += 1.0f) {
    text.draw_centered("LEVEL 1: FIRST BAY", px, white, {32, 32});
    text.end_frame();
  }
  // Rungs a quarter octave apart from 20 px to the top rung: 14.
  EXPECT_LE(text.cached_textures(), 16u);
}

}  // namespace
}  // namespace lp
