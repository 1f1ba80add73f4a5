/*
 * Turns sprite names into SDL textures, keeps one per name, and draws them tinted, scaled and
 * turned. A name not yet held is filled from art the maker has finished, or failing that from art
 * drawn on the spot, so asking for names ahead through prepare spares the first draw that work.
 * While a fingerprint is set, draw only records its inputs and the names that have no texture yet.
 * The names a world uses can be gathered from its components' fields.
 */
#include "platform/desktop/src/sprite_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_set>

#include "platform/engine/world.h"

namespace lp {

namespace {
// Clamping first keeps the cast in range, and adding a half rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
std::uint8_t to_byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

const SpriteCache::Sprite& SpriteCache::get(std::string_view name) {
  std::string key(name);
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second;
  // Finished art is collected before claiming, and the map searched again, because the wanted
  // sprite may be among it.
  take_made();
  it = sprites_.find(key);
  if (it != sprites_.end()) return it->second;
  std::optional<SpriteArt> art = maker_.claim(key);
  // With nothing to claim, the art is drawn here and the caller waits for it.
  if (!art) art = make_sprite_art(name);
  return add(std::move(key), *art);
}

void SpriteCache::prepare(const std::vector<std::string>& names, bool first) {
  // In reverse when first, so that they stay in their order ahead of the rest.
  auto ask = [&](const std::string& n) {
    if (!sprites_.contains(n)) maker_.ask(n, first);
  };
  if (first) {
    std::for_each(names.rbegin(), names.rend(), ask);
  } else {
    std::for_each(names.begin(), names.end(), ask);
  }
}

// Drops the textures of all other names, so a reference from get to one of those must not be used
// afterwards. Requests are cancelled before the finished art is taken, and only wanted art becomes
// a texture.
void SpriteCache::keep_only(const std::vector<std::string>& names) {
  const std::unordered_set<std::string> kept(names.begin(), names.end());
  std::erase_if(sprites_, [&](const auto& s) { return !kept.contains(s.first); });
  maker_.cancel();
  for (auto& [name, art] : maker_.take()) {
    if (kept.contains(name)) add(name, art);
  }
}

void SpriteCache::add_made(std::vector<std::pair<std::string, SpriteArt>> made) {
  for (auto& [name, art] : made) {
    if (!sprites_.contains(name)) add(name, art);
  }
}

const SpriteCache::Sprite& SpriteCache::add(std::string name, const SpriteArt& art) {
  Sprite s;
  s.texture = make_rgba_texture(renderer_, art.width, art.height, art.rgba.data());
  s.fit = art.fit;
  s.w = art.width;
  s.h = art.height;
  s.border = art.border;
  s.border_ref = art.border_ref;
  // A texture SDL refused stays empty and is not asked for again.
  return sprites_.emplace(std::move(name), std::move(s)).first->second;
}

void SpriteCache::draw(std::string_view name, const ScreenRect& dst, const Color& color,
                       float scale, bool square, const Turn& turn) {
  if (dst.w <= 0.0f || dst.h <= 0.0f || color.a <= 0.0f) return;
  // Runs after the invisible cases have returned, so they leave no mark on the fingerprint. A
  // missing name is listed once for each such draw, so it can repeat.
  if (fingerprint_) {
    if (!sprites_.contains(std::string(name))) missing_.emplace_back(name);
    fingerprint_->add(name);
    fingerprint_->add_all(dst.x, dst.y, dst.w, dst.h, color.r, color.g, color.b, color.a, scale,
                          square, turn.angle, turn.pivot.x, turn.pivot.y);
    return;
  }
  const Sprite& s = get(name);
  SDL_Texture* tex = s.texture.get();
  if (!tex) return;
  // The tint stays on the texture, which every draw of this name shares, so it is set each time.
  SDL_SetTextureColorMod(tex, to_byte(color.r), to_byte(color.g), to_byte(color.b));
  SDL_SetTextureAlphaMod(tex, to_byte(color.a));
  // Every piece turns about the one pivot, so the pieces stay together.
  auto copy = [&](const SDL_Rect* src, const SDL_FRect& d) {
    if (turn.angle == 0.0f) {
      SDL_RenderCopyF(renderer_, tex, src, &d);
      return;
    }
    // SDL measures the centre from the piece's own corner: a pivot at x 100 is 20 for a piece
    // starting at 80.
    const SDL_FPoint centre{turn.pivot.x - d.x, turn.pivot.y - d.y};
    SDL_RenderCopyExF(renderer_, tex, src, &d, turn.angle, &centre, SDL_FLIP_NONE);
  };

  switch (s.fit) {
    case SpriteFit::kStretch: {
      const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
      copy(nullptr, d);
      return;
    }
    case SpriteFit::kContain: {
      // The smaller ratio fits both ways: 64x64 art in a 200x100 Rect gets k = 1.5625, so 100x100,
      // set 50 in from the left.
      const float k = std::min(dst.w / static_cast<float>(s.w), dst.h / static_cast<float>(s.h));
      const float w = static_cast<float>(s.w) * k, h = static_cast<float>(s.h) * k;
      const SDL_FRect d{dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
      copy(nullptr, d);
      return;
    }
    case SpriteFit::kNineSlice:
      if (square) {
        // The middle of the sprite, stretched: its colour without the corners.
        const SDL_Rect src{s.border, s.border, s.w - 2 * s.border, s.h - 2 * s.border};
        const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
        copy(&src, d);
        return;
      }
      break;
  }
  // Corners keep their size (shrunk only when the Rect is smaller than two
  // of them); edges stretch one way, the middle both.
  const float corner = std::min({s.border_ref * scale, dst.w * 0.5f, dst.h * 0.5f});
  const int b = s.border;
  const int sx[4] = {0, b, s.w - b, s.w};
  const int sy[4] = {0, b, s.h - b, s.h};
  const float dx[4] = {dst.x, dst.x + corner, dst.x + dst.w - corner, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + corner, dst.y + dst.h - corner, dst.y + dst.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      const SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w <= 0 || src.h <= 0 || d.w <= 0.0f || d.h <= 0.0f) continue;
      copy(&src, d);
    }
  }
}

// Lists each name once, in the order first met, looking inside nested lists too.
std::vector<std::string> sprite_names(const World& world) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  std::function<void(const Value&)> note = [&](const Value& v) {
    if (const auto* s = v.as<SpriteName>()) {
      if (seen.insert(s->name).second) names.push_back(s->name);
    } else if (const auto* list = v.as<ValueList>()) {
      for (const Value& e : *list) note(e);
    }
  };
  world.for_each_object([&](Object& o) {
    for (const auto& c : o.components()) {
      for (const FieldInfo& f : c->class_info().fields) {
        if (f.names_sprites) note(f.get(*c));
      }
    }
  });
  return names;
}

}  // namespace lp
