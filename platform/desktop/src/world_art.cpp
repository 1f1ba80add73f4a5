#include "platform/desktop/src/world_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lp {

namespace {

float lattice(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

// Octaves of tiling noise, each twice as fine and half as strong: 0..1.
float fractal(float x, float y, int period, int octaves) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * tiling_noise(x, y, period);
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    period *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

SpriteArt picture(std::string look, int w, int h) {
  SpriteArt art;
  art.look = std::move(look);
  art.width = w;
  art.height = h;
  art.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  return art;
}

void put(SpriteArt& art, int x, int y, glm::vec3 rgb, float alpha) {
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  std::uint8_t* px = &art.rgba[(static_cast<std::size_t>(y) * art.width + x) * 4];
  px[0] = byte(rgb.r);
  px[1] = byte(rgb.g);
  px[2] = byte(rgb.b);
  px[3] = byte(alpha);
}

// A heap of puffs: thick in the middle, thinning to ragged edges, flat
// underneath and a little grey there.
SpriteArt cloud() {
  constexpr int kW = 128, kH = 48;
  SpriteArt art = picture("world:cloud", kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kW * 2.0f - 1.0f;  // -1..1
      const float v = (static_cast<float>(y) + 0.5f) / kH;                // 0 top .. 1 bottom
      // The outline: a dome over a flat base, broken up by noise.
      const float n = fractal(u * 3.0f + 7.0f, v * 2.0f + 3.0f, 64, 4);
      const float dome = 1.0f - u * u;  // 0 at the ends
      const float top = 0.85f - 0.75f * dome - 0.35f * (n - 0.5f);
      const float base = 0.9f - 0.1f * std::abs(u);
      const float inside = std::min(v - top, base - v);
      const float alpha = std::clamp(inside * 9.0f, 0.0f, 1.0f) * (0.75f + 0.25f * n);
      const float shade = 1.0f - 0.22f * std::clamp((v - top) / (base - top + 1e-3f), 0.0f, 1.0f);
      put(art, x, y, glm::vec3(shade, shade, std::min(1.0f, shade + 0.03f)), alpha);
    }
  }
  return art;
}

// Full in the middle, falling off smoothly over the outer third to nothing at the edge.
SpriteArt shadow() {
  constexpr int kSize = 32;
  SpriteArt art = picture("world:shadow", kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f,
                        (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f);
      // A rounded square's distance: square in the middle, round at the corners.
      const glm::vec2 q = glm::max(glm::abs(p) - glm::vec2(0.35f), glm::vec2(0.0f));
      const float d = glm::length(q) / 0.65f;  // 0 inside, 1 at the edge
      const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
      put(art, x, y, glm::vec3(1.0f), smooth(t));
    }
  }
  return art;
}

// A round light: white, its alpha falling from the middle to nothing at the rim, steeply
// at first, as a lamp's glow in the air.
SpriteArt glow() {
  constexpr int kSize = 32;
  SpriteArt art = picture("world:glow", kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f,
                        (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f);
      const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
      put(art, x, y, glm::vec3(1.0f), t * t);
    }
  }
  return art;
}

// Two floors of a wall's windows, one a repeat: each a pane with a frame and a sill
// (white where the pattern shows; the wall's colour tints it).
SpriteArt windows() {
  constexpr int kW = 32, kH = 64;
  SpriteArt art = picture("world:windows", kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kW;
      const float v = (static_cast<float>(y) + 0.5f) / kH;          // 0 at the wall's foot
      const float floor_v = v < 0.5f ? v * 2.0f : v * 2.0f - 1.0f;  // 0..1 up each floor
      const bool pane = u > 0.28f && u < 0.72f && floor_v > 0.3f && floor_v < 0.82f;
      const bool bar = pane && std::abs(u - 0.5f) < 0.02f;
      const bool sill = u > 0.25f && u < 0.75f && floor_v > 0.26f && floor_v <= 0.3f;
      // Panes show the pattern fully, the sills faintly, the bar between the panes not at all.
      put(art, x, y, glm::vec3(1.0f), bar ? 0.0f : pane ? 1.0f : sill ? 0.45f : 0.0f);
    }
  }
  return art;
}

}  // namespace

float tiling_noise(float x, float y, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  auto at = [&](int i, int j) {
    const int p = std::max(1, period);
    return lattice(((ix + i) % p + p) % p, ((iy + j) % p + p) % p);
  };
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return a + (b - a) * ty;
}

std::optional<SpriteArt> make_world_art(std::string_view name) {
  if (name == "cloud") return cloud();
  if (name == "shadow") return shadow();
  if (name == "glow") return glow();
  if (name == "windows") return windows();
  return std::nullopt;
}

}  // namespace lp
