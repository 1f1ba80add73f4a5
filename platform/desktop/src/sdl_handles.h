// Owning handles for SDL objects: each frees its object with the SDL call
// made for it.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace lp {

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;
using GameControllerHandle = std::unique_ptr<SDL_GameController, SdlDeleter>;

// A texture made from RGBA bytes (R, G, B, A in memory order), blended and
// smoothly scaled; nullptr if SDL refuses.
TextureHandle make_rgba_texture(SDL_Renderer* renderer, int width, int height,
                                const unsigned char* rgba);

}  // namespace lp
