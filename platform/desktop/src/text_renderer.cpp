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

int world_text_size(float pixel_size) {
  const float rung =
      std::round(std::log(pixel_size / static_cast<float>(kMinPixels)) / std::log(kWorldTextRung));
  const float size = static_cast<float>(kMinPixels) * std::pow(kWorldTextRung, rung);
  return std::clamp(static_cast<int>(std::lround(size)), kMinPixels, kWorldTextTop);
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
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int size) {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second.get();
  FontHandle f(TTF_OpenFont(font_path_.c_str(), size));
  if (!f) return nullptr;
  TTF_Font* raw = f.get();
  fonts_.emplace(size, std::move(f));
  return raw;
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
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    e.w = surface->w;
    e.h = surface->h;
    it = cache_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.last_used = frame_;
  return &it->second;
}

void TextRenderer::blit(const Entry& e, const SDL_FRect& dst, const Color& color,
                        const Turn& turn) {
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
    const float off = std::max(1.0f, std::round(dst.h * 0.05f));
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
  float x = box.x + (box.w - static_cast<float>(e->w)) * 0.5f;
  if (align == TextAlign::kLeft) x = box.x;
  if (align == TextAlign::kRight) x = box.x + box.w - static_cast<float>(e->w);
  const float y = box.y + (box.h - static_cast<float>(e->h)) * 0.5f;
  blit(*e, {std::round(x), std::round(y), static_cast<float>(e->w), static_cast<float>(e->h)},
       color, turn);
}

void TextRenderer::draw_centered(const std::string& text, float pixel_size, const Color& color,
                                 glm::vec2 center) {
  if (!available() || text.empty() || color.a <= 0.0f || !(pixel_size >= 1.0f)) return;
  if (fingerprint_) {
    fingerprint_->add(text);
    fingerprint_->add_all(pixel_size, color.r, color.g, color.b, color.a, center.x, center.y);
    return;
  }
  const int size = world_text_size(pixel_size);
  const Entry* e = rendered(text, size, 0, TextAlign::kCenter);
  if (!e) return;
  const float scale = pixel_size / static_cast<float>(size);
  const float w = static_cast<float>(e->w) * scale, h = static_cast<float>(e->h) * scale;
  blit(*e, {center.x - w * 0.5f, center.y - h * 0.5f, w, h}, color);
}

void TextRenderer::end_frame() {
  ++frame_;
  std::erase_if(cache_, [&](const auto& kv) { return frame_ - kv.second.last_used > kKeepFrames; });
}

}  // namespace lp
