// Text through SDL_ttf, drawn into a software renderer on a plain surface
// (no window needed).
#include "platform/desktop/src/text_renderer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

std::vector<Uint32> pixels_of(const SDL_Surface& s) {
  std::vector<Uint32> out;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s.pitch);
    out.insert(out.end(), row, row + s.w);
  }
  return out;
}

// A short text wrapped in a wide box is laid out as wide as the box; the
// cached texture keeps only its ink, and draws the same pixels as the whole
// laid-out text drawn where it lies.
TEST(TextRendererTest, WrappedTextKeepsOnlyItsInkAndDrawsTheSame) {
  constexpr int kW = 400, kH = 80, kSize = 28;
  const ScreenRect box{10, 10, 380, 60};
  const Color ink{0.1f, 0.3f, 0.6f, 1.0f};  // dark: no drop shadow
  const auto blank = [] {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0xff808080);
    return s;
  };

  SurfaceHandle drawn = blank();
  Log log;
  {
    RendererHandle renderer(SDL_CreateSoftwareRenderer(drawn.get()));
    ASSERT_TRUE(renderer);
    TextRenderer text(renderer.get(), log);
    ASSERT_TRUE(text.available()) << (log.lines().empty() ? "" : log.lines().back().text);
    text.draw_in_box("Loading", kSize, ink, TextAlign::kCenter, box);
    SDL_RenderPresent(renderer.get());
    ASSERT_EQ(text.cached_textures(), 1u);
    EXPECT_LT(text.cached_pixels(), static_cast<std::size_t>(box.w * box.h) / 3);
  }

  // The same text as SDL_ttf lays it out, drawn whole.
  SurfaceHandle whole = blank();
  {
    RendererHandle renderer(SDL_CreateSoftwareRenderer(whole.get()));
    ASSERT_TRUE(renderer);
    ASSERT_EQ(TTF_Init(), 0);
    FontHandle font(TTF_OpenFont(find_ui_font().file.c_str(), kSize));
    ASSERT_TRUE(font);
    TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
    SurfaceHandle laid_out(
        TTF_RenderUTF8_Blended_Wrapped(font.get(), "Loading", {255, 255, 255, 255}, 380));
    ASSERT_TRUE(laid_out);
    EXPECT_EQ(laid_out->w, 380);
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer.get(), laid_out.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture.get(), 26, 77, 153);
    const SDL_FRect dst{10, std::round(10 + (60 - static_cast<float>(laid_out->h)) * 0.5f), 380,
                        static_cast<float>(laid_out->h)};
    SDL_RenderCopyF(renderer.get(), texture.get(), nullptr, &dst);
    SDL_RenderPresent(renderer.get());
    font.reset();
    TTF_Quit();
  }
  EXPECT_EQ(pixels_of(*drawn), pixels_of(*whole));
  EXPECT_NE(pixels_of(*drawn), pixels_of(*blank()));
}

}  // namespace
}  // namespace lp
