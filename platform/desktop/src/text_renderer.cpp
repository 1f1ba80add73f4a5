#include "platform/desktop/src/text_renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/src/font_lookup.h"

namespace lp {

namespace {

// Font pixel sizes are kept within this range: below it text is unreadable,
// above it one glyph outgrows any screen.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;

// 3D text changes size every frame the camera moves. It is rendered at the
// nearest rung of a ladder of sizes a quarter octave apart (at most 9% off,
// which the linear filter hides) and scaled to the size asked, so a moving
// camera reuses a handful of fonts and textures instead of making a new one
// each frame. Above the top rung (192 px, a fair share of the screen's
// height) it is scaled up.
constexpr float kWorldTextRung = 1.189207f;  // 2^(1/4)
constexpr int kWorldTextTop = 192;

// Rounds in log space, so the nearest rung is nearest by ratio. For 50 pixels, log(12.5) /
// log(1.189207) is about 14.6, so rung 15, about 53.8, gives size 54; the caller then scales by
// 50/54. Needs a positive size, which draw_centered checks.
int world_text_size(float pixel_size) {
  const float rung =
      std::round(std::log(pixel_size / static_cast<float>(kMinPixels)) / std::log(kWorldTextRung));
  const float size = static_cast<float>(kMinPixels) * std::pow(kWorldTextRung, rung);
  return std::clamp(static_cast<int>(std::lround(size)), kMinPixels, kWorldTextTop);
}

// The part of a rendered text with any ink in it (alpha above zero) and one
// clear pixel round it, within the surface; empty where there is no ink.
// The clear border keeps a smoothly scaled or turned draw the same: its
// filter reads the same clear neighbours at the ink's edge as the whole
// surface gives, and beyond the border the whole surface is clear too.
SDL_Rect ink_bounds(const SDL_Surface& s) {
  int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
  const Uint32 alpha = s.format->Amask;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      if ((row[x] & alpha) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = y;
    }
  }
  if (x1 < 0) return {0, 0, 0, 0};
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(s.w - 1, x1 + 1);
  y1 = std::min(s.h - 1, y1 + 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::uint8_t to_byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TextAlign parse_text_align(std::string_view align) {
  if (align == "left") return TextAlign::kLeft;
  if (align == "right") return TextAlign::kRight;
  return TextAlign::kCenter;
}

UiFont find_ui_font() {
  UiFont font;
  font.file = find_font_file("DejaVu Sans", font.error);
  return font;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, Log& log, UiFont ui_font)
    : renderer_(renderer), log_(log) {
  if (TTF_Init() != 0) {
    log_.error(std::string("text: SDL_ttf did not start (") + TTF_GetError() +
               "); no text is drawn");
    return;
  }
  ttf_ready_ = true;
  font_path_ = std::move(ui_font.file);
  if (font_path_.empty()) {
    log_.error("text: " + ui_font.error + "; no text is drawn");
    return;
  }
  if (!font(32)) {
    log_.error("text: " + font_path_.string() + " does not open (" + TTF_GetError() +
               "); no text is drawn");
    font_path_.clear();
  }
}

TextRenderer::~TextRenderer() {
  cache_.clear();
  font_.reset();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int size) {
  if (!font_) {
    font_.reset(TTF_OpenFont(font_path_.c_str(), size));
    if (!font_) return nullptr;
    font_size_ = size;
  }
  // Opening the font sets its size the same way, so text comes out as it would from a font
  // opened at this size; the glyphs cached for the size before are let go.
  if (size != font_size_) {
    if (TTF_SetFontSize(font_.get(), size) != 0) return nullptr;
    font_size_ = size;
  }
  return font_.get();
}

const TextRenderer::Entry* TextRenderer::rendered(const std::string& text, int size, int wrap,
                                                  TextAlign align) {
  std::string key = std::to_string(size) + '/' + std::to_string(wrap) + '/' +
                    std::to_string(static_cast<int>(align)) + '/' + text;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == TextAlign::kLeft    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SurfaceHandle surface(
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap)));
    if (!surface) return nullptr;  // e.g. text that is not UTF-8: nothing to draw
    Entry e;
    e.w = surface->w;
    e.h = surface->h;
    // Blended text is 32-bit ARGB; the ink is a view into the same pixels.
    if (surface->format->BytesPerPixel == 4 && SDL_MUSTLOCK(surface.get()) == 0) {
      e.ink = ink_bounds(*surface);
    } else {
      e.ink = {0, 0, e.w, e.h};
    }
    if (e.ink.w > 0) {
      SurfaceHandle ink(SDL_CreateRGBSurfaceWithFormatFrom(
          static_cast<Uint8*>(surface->pixels) + e.ink.y * surface->pitch +
              e.ink.x * surface->format->BytesPerPixel,
          e.ink.w, e.ink.h, surface->format->BitsPerPixel, surface->pitch,
          surface->format->format));
      if (!ink) return nullptr;
      e.texture.reset(SDL_CreateTextureFromSurface(renderer_, ink.get()));
      if (!e.texture) return nullptr;
      SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    }
    it = cache_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.last_used = frame_;
  return &it->second;
}

void TextRenderer::blit(const Entry& e, const SDL_FRect& laid_out, const Color& color,
                        const Turn& turn) {
  if (!e.texture) return;
  const float sx = laid_out.w / static_cast<float>(e.w);
  const float sy = laid_out.h / static_cast<float>(e.h);
  const SDL_FRect dst{laid_out.x + static_cast<float>(e.ink.x) * sx,
                      laid_out.y + static_cast<float>(e.ink.y) * sy,
                      static_cast<float>(e.ink.w) * sx, static_cast<float>(e.ink.h) * sy};
  auto copy = [&](const SDL_FRect& d) {
    if (turn.angle == 0.0f) {
      SDL_RenderCopyF(renderer_, e.texture.get(), nullptr, &d);
      return;
    }
    const SDL_FPoint centre{turn.pivot.x - d.x, turn.pivot.y - d.y};
    SDL_RenderCopyExF(renderer_, e.texture.get(), nullptr, &d, turn.angle, &centre, SDL_FLIP_NONE);
  };
  const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  if (luma > 0.5f) {
    // Light text gets a soft drop shadow, so that it reads on any backdrop.
    const float off = std::max(1.0f, std::round(laid_out.h * 0.05f));
    SDL_SetTextureColorMod(e.texture.get(), 0, 0, 0);
    SDL_SetTextureAlphaMod(e.texture.get(), to_byte(color.a * 0.45f));
    const SDL_FRect shadow{dst.x, dst.y + off, dst.w, dst.h};
    copy(shadow);
  }
  SDL_SetTextureColorMod(e.texture.get(), to_byte(color.r), to_byte(color.g), to_byte(color.b));
  SDL_SetTextureAlphaMod(e.texture.get(), to_byte(color.a));
  copy(dst);
}

void TextRenderer::draw_in_box(const std::string& text, float pixel_size, const Color& color,
                               TextAlign align, const ScreenRect& box, const Turn& turn) {
  if (!available() || text.empty() || color.a <= 0.0f) return;
  if (fingerprint_) {
    fingerprint_->add(text);
    fingerprint_->add_all(pixel_size, color.r, color.g, color.b, color.a, static_cast<int>(align),
                          box.x, box.y, box.w, box.h, turn.angle, turn.pivot.x, turn.pivot.y);
    return;
  }
  const int size = std::clamp(static_cast<int>(std::lround(pixel_size)), kMinPixels, kMaxPixels);
  const int wrap = std::max(0, static_cast<int>(box.w));
  const Entry* e = rendered(text, size, wrap, align);
  if (!e) return;
  // Text wider than the box makes the difference negative, so centred text spills equally over
  // both sides.
  float x = box.x + (box.w - static_cast<float>(e->w)) * 0.5f;
  if (align == TextAlign::kLeft) x = box.x;
  if (align == TextAlign::kRight) x = box.x + box.w - static_cast<float>(e->w);
  const float y = box.y + (box.h - static_cast<float>(e->h)) * 0.5f;
  // Whole-pixel positions keep the unscaled glyphs sharp when the text is not turned.
  blit(*e, {std::round(x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)},
       color, turn);
}

void TextRenderer::draw_centered(const std::string& text, float pixel_size, const Color& color,
                                 glm::vec2 center) {
  // Written as a negated comparison so that NaN is turned away too, before it reaches the
  // logarithm.
  if (!available() || text.empty() || color.a <= 0.0f || !(pixel_size >= 1.0f)) return;
  if (fingerprint_) {
    fingerprint_->add(text);
    fingerprint_->add_all(pixel_size, color.r, color.g, color.b, color.a, center.x, center.y);
    return;
  }
  const int size = world_text_size(pixel_size);
  const Entry* e = rendered(text, size, 0, TextAlign::kCenter);
  if (!e) return;
  // Undoes the rounding to a rung, so the text grows smoothly as the camera moves. Past the top
  // rung it enlarges: 384 pixels asked gives 2.
  const float scale = pixel_size / static_cast<float>(size);
  const float w = static_cast<float>(e->w) * scale, h = static_cast<float>(e->h) * scale;
  blit(*e, {center.x - w * 0.5f, center.y - h * 0.5f, w, h}, color);
}

std::size_t TextRenderer::cached_pixels() const {
  std::size_t n = 0;
  for (const auto& [key, e] : cache_) n += static_cast<std::size_t>(e.ink.w) * e.ink.h;
  return n;
}

void TextRenderer::end_frame() {
  ++frame_;
  // An entry last drawn in frame 10 survives while frame_ is at most 130 and goes when it reaches
  // 131.
  std::erase_if(cache_, [&](const auto& kv) { return frame_ - kv.second.last_used > kKeepFrames; });
}

}  // namespace lp
