#include "platform/desktop/src/sdl_handles.h"

namespace lp {

TextureHandle make_rgba_texture(SDL_Renderer* renderer, int width, int height,
                                const unsigned char* rgba) {
  // Linear filtering is a per-texture choice taken when the texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  TextureHandle tex(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!tex) return nullptr;
  if (SDL_UpdateTexture(tex.get(), nullptr, rgba, width * 4) != 0) return nullptr;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  return tex;
}

}  // namespace lp
