/*
 * Packs patterns into one growing RGBA image in memory and uploads it as an SDL texture when
 * asked. A name met for the first time is drawn, stacked below the earlier bands and remembered,
 * which marks the texture stale. Earlier bands keep their texel positions, but growth changes the
 * size map() divides by, so coordinates must be mapped after the last band is added.
 */
#include "platform/desktop/src/stripe_atlas.h"

#include <algorithm>

#include "platform/desktop/src/ground_art.h"
#include "platform/desktop/src/sprite_art.h"
#include "platform/desktop/src/world_art.h"

namespace lp {

namespace {
// The white patch: small, and wide enough that its centre is far from any
// edge at every scale.
constexpr int kPlainSize = 4;
}  // namespace

const StripeAtlas::Band& StripeAtlas::band(std::string_view pattern) {
  if (auto it = bands_.find(std::string(pattern)); it != bands_.end()) return it->second;
  const std::string name(pattern);
  if (name.empty()) {
    const std::vector<std::uint8_t> white(kPlainSize * kPlainSize * 4, 255);
    return bands_.emplace(name, add(kPlainSize, kPlainSize, white.data())).first->second;
  }
  std::optional<SpriteArt> art = make_world_art(name);
  if (!art) art = make_stripe_art(name);
  return bands_.emplace(name, add(art->width, art->height, art->rgba.data())).first->second;
}

const StripeAtlas::Ground& StripeAtlas::ground(std::string_view texture) {
  const std::string name(texture);
  if (auto it = ground_.find(name); it != ground_.end()) return it->second;
  Ground g;
  // A name with no look is remembered too, with no levels.
  if (const auto look = ground_look(texture)) {
    const std::vector<SpriteArt> levels = make_ground_art(texture);
    for (const SpriteArt& art : levels) {
      g.levels.push_back(add(art.width, art.height, art.rgba.data(), true, look->surface));
    }
    g.opaque = look->surface;
    if (look->surface && !levels.empty()) {
      // The last level is the one texel of the whole texture's mean.
      const std::uint8_t* mean = levels.back().rgba.data();
      // A mean of 51 gives a gain of 5; the floor of 1 keeps a black channel from dividing by
      // zero.
      for (int c = 0; c < 3; ++c) g.gain[c] = 255.0f / std::max<float>(mean[c], 1.0f);
    }
  }
  return ground_.emplace(name, std::move(g)).first->second;
}

StripeAtlas::Band StripeAtlas::add(int w, int h, const std::uint8_t* rgba, bool wrap_u,
                                   bool wrap_v) {
  // Bands stack downwards, each (w + 2) x (h + 2) with its ring.
  const int new_width = std::max(width_, w + 2);
  const int top = height_;
  const int new_height = height_ + h + 2;
  std::vector<std::uint8_t> grown(static_cast<std::size_t>(new_width) * new_height * 4, 0);
  // Copied row by row, since a wider atlas moves each row's start. From empty, a 4 x 4 band makes
  // the atlas 6 x 6; an 8 x 2 band then makes it 10 x 10 and lands at (1, 7).
  for (int y = 0; y < height_; ++y) {
    std::copy_n(rgba_.begin() + static_cast<std::ptrdiff_t>(y) * width_ * 4, width_ * 4,
                grown.begin() + static_cast<std::ptrdiff_t>(y) * new_width * 4);
  }
  for (int y = -1; y <= h; ++y) {
    for (int x = -1; x <= w; ++x) {
      // With w = 8, ring columns -1 and 8 read texels 7 and 0 when wrapped, 0 and 7 when clamped.
      const int sx = wrap_u ? (x + w) % w : std::clamp(x, 0, w - 1);
      const int sy = wrap_v ? (y + h) % h : std::clamp(y, 0, h - 1);
      const std::uint8_t* from = rgba + (static_cast<std::size_t>(sy) * w + sx) * 4;
      std::copy_n(
          from, 4,
          grown.begin() + (static_cast<std::ptrdiff_t>(top + 1 + y) * new_width + 1 + x) * 4);
    }
  }
  rgba_ = std::move(grown);
  width_ = new_width;
  height_ = new_height;
  stale_ = true;
  return Band{1, top + 1, w, h};
}

glm::vec2 StripeAtlas::map(const Band& b, glm::vec2 uv) const {
  return {(static_cast<float>(b.x) + uv.x * static_cast<float>(b.w)) / static_cast<float>(width_),
          (static_cast<float>(b.y) + uv.y * static_cast<float>(b.h)) / static_cast<float>(height_)};
}

SDL_Texture* StripeAtlas::texture(SDL_Renderer* renderer) {
  if (stale_) {
    // Has to precede the upload, as it may itself grow the atlas.
    plain();  // an atlas always has its white patch
    texture_ = make_rgba_texture(renderer, width_, height_, rgba_.data());
    stale_ = false;
  }
  return texture_.get();
}

}  // namespace lp
