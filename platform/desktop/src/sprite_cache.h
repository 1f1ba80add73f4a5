// SpriteCache: the project's sprites as SDL textures, made from their art
// (sprite_art.h) the first time a name is drawn and kept for the window's life.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/desktop/src/frame_fingerprint.h"
#include "platform/desktop/src/sdl_handles.h"
#include "platform/desktop/src/sprite_art.h"
#include "platform/desktop/src/ui_transform.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Draws sprite `name` into `dst` (output pixels) tinted by `color`;
  // `scale` is output pixels per reference pixel (for nine-slice corners).
  // `square` draws a nine-sliced sprite without its rounded corners (a
  // panel that fills the screen is a backdrop); `turn` turns it.
  void draw(std::string_view name, const ScreenRect& dst, const Color& color, float scale,
            bool square = false, const Turn& turn = {});
  // While set, draw() adds to `f` instead of drawing (see frame_fingerprint.h).
  void set_fingerprint(FrameFingerprint* f) { fingerprint_ = f; }

 private:
  struct Sprite {
    TextureHandle texture;
    SpriteFit fit = SpriteFit::kStretch;
    int w = 0, h = 0;
    int border = 0;
    float border_ref = 0.0f;
  };
  const Sprite& get(std::string_view name);

  SDL_Renderer* renderer_;
  FrameFingerprint* fingerprint_ = nullptr;
  std::unordered_map<std::string, Sprite> sprites_;
};

}  // namespace lp
