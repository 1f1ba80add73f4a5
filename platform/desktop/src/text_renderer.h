// TextRenderer: UI and 3D text through SDL_ttf in the system's DejaVu Sans.
//
// Each distinct (text, pixel size, wrap width, alignment) is rendered once
// to a white texture and tinted when drawn (3D text at a ladder of sizes,
// scaled); a texture not drawn for
// kKeepFrames frames is dropped. The texture holds only the text's ink and a
// clear pixel round it: SDL_ttf lays wrapped text out as wide as its box
// (900 px for a one-word "Loading" over the whole panel), and a typed line
// makes one such texture per letter, which came to 8 MB in a traffic level. Without a font (none
// found, or SDL_ttf failing) it logs one line when made and draws nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/desktop/src/frame_fingerprint.h"
#include "platform/desktop/src/sdl_handles.h"
#include "platform/desktop/src/ui_transform.h"
#include "platform/engine/log.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

enum class TextAlign { kLeft, kCenter, kRight };

// The UI font's file (DejaVu Sans); empty, with `error` set, when there is none.
struct UiFont {
  std::filesystem::path file;
  std::string error;
};
// Asks fontconfig for the UI font: some milliseconds of reading its
// configuration and caches, safe on any thread.
UiFont find_ui_font();

// "left", "center", "right"; anything else centres.
TextAlign parse_text_align(std::string_view align);

class TextRenderer {
 public:
  static constexpr int kKeepFrames = 120;

  TextRenderer(SDL_Renderer* renderer, Log& log, UiFont ui_font = find_ui_font());
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool available() const { return ttf_ready_ && !font_path_.empty(); }

  // `text` in `box` (output pixels): wrapped at the box's width, aligned
  // across it, centred down it; lines may run past a box too small for them.
  void draw_in_box(const std::string& text, float pixel_size, const Color& color, TextAlign align,
                   const ScreenRect& box, const Turn& turn = {});
  // One line (or several, centred) centred on a point, for 3D text.
  void draw_centered(const std::string& text, float pixel_size, const Color& color,
                     glm::vec2 center);
  // While set, the draws add to `f` instead of drawing (see frame_fingerprint.h).
  void set_fingerprint(FrameFingerprint* f) { fingerprint_ = f; }
  // Call once a frame after drawing: drops textures unused for a while.
  void end_frame();

  std::size_t cached_textures() const { return cache_.size(); }
  // Pixels in the cached textures, all together.
  std::size_t cached_pixels() const;

 private:
  FrameFingerprint* fingerprint_ = nullptr;
  struct Entry {
    TextureHandle texture;  // the ink, `ink` of the laid-out text; none where it has no ink
    int w = 0, h = 0;       // the text as laid out, pixels
    SDL_Rect ink{0, 0, 0, 0};
    std::int64_t last_used = 0;
  };
  const Entry* rendered(const std::string& text, int size, int wrap, TextAlign align);
  TTF_Font* font(int size);
  // Draws `e` tinted, its laid-out text filling `dst` (output pixels; 3D text scales it).
  void blit(const Entry& e, const SDL_FRect& dst, const Color& color, const Turn& turn = {});

  SDL_Renderer* renderer_;
  Log& log_;
  bool ttf_ready_ = false;
  std::filesystem::path font_path_;
  // One font, set to each size as text is rendered at it: a font opened at each size held
  // its own copy of the face and its shaping tables, about 250 KB each, for a dozen sizes.
  FontHandle font_;
  int font_size_ = 0;
  std::unordered_map<std::string, Entry> cache_;
  std::int64_t frame_ = 0;
};

}  // namespace lp
