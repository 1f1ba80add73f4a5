// SpriteCache: the project's sprites as SDL textures, made from their art
// (sprite_art.h). The art of the sprites a scene names is made on a worker as
// the scene loads (prepare()), so that a panel coming up later finds its
// texture, and the textures the scene does not name are let go then
// (keep_only()); a sprite drawn before its art is there is made at once.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/desktop/src/frame_fingerprint.h"
#include "platform/desktop/src/sdl_handles.h"
#include "platform/desktop/src/sprite_art.h"
#include "platform/desktop/src/sprite_maker.h"
#include "platform/desktop/src/ui_transform.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_codecs.h"

namespace lp {
class World;
}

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
  // While set, draw() adds to `f` instead of drawing (see frame_fingerprint.h), and notes
  // the sprites it names that have no texture yet (those of earlier dry draws are let go).
  void set_fingerprint(FrameFingerprint* f) {
    if (f) missing_.clear();
    fingerprint_ = f;
  }

  // Has the art of these sprites made on the worker, in this order; `first`
  // puts them ahead of what waits (the next picture's).
  void prepare(const std::vector<std::string>& names, bool first = false);
  // Lets go of the textures of every sprite but these (a scene's, and the shell's own), and
  // of the art still to come of the others.
  void keep_only(const std::vector<std::string>& names);
  // Makes textures of the art the worker has finished. Call on the renderer's thread.
  void take_made() { add_made(maker_.take()); }
  // Makes textures of art made elsewhere, by name.
  void add_made(std::vector<std::pair<std::string, SpriteArt>> made);
  // The sprites the last dry draws named that had no texture; cleared by the call.
  std::vector<std::string> take_missing() { return std::exchange(missing_, {}); }
  bool making() const { return maker_.busy(); }

 private:
  struct Sprite {
    TextureHandle texture;
    SpriteFit fit = SpriteFit::kStretch;
    int w = 0, h = 0;
    int border = 0;
    float border_ref = 0.0f;
  };
  const Sprite& get(std::string_view name);
  const Sprite& add(std::string name, const SpriteArt& art);

  SDL_Renderer* renderer_;
  FrameFingerprint* fingerprint_ = nullptr;
  std::unordered_map<std::string, Sprite> sprites_;
  std::vector<std::string> missing_;
  SpriteMaker maker_;
};

// Every sprite the world's components name in their fields (an Image's
// sprite, a list of sprites to switch between), on active objects and
// inactive ones, in hierarchy order, each once.
std::vector<std::string> sprite_names(const World& world);

}  // namespace lp
