#include "platform/desktop/src/ground_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

#include "platform/desktop/src/world_art.h"

namespace lp {

namespace {

// Octaves of tiling noise over `period` cells of the picture, each twice as fine and half as
// strong: 0..1, tiling at the picture's edges.
float fractal(float u, float v, int period, int octaves) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += weight *
           tiling_noise(u * static_cast<float>(period), v * static_cast<float>(period), period);
    total += weight;
    period *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}

float smoothstep(float lo, float hi, float x) {
  const float t = std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

std::uint8_t byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A w x h picture of `texel(u, v)` (RGB and alpha), u and v in 0..1 at the texels' centres.
SpriteArt draw(const char* look, int w, int h,
               const std::function<void(float, float, glm::vec3&, float&)>& texel) {
  SpriteArt art;
  art.look = look;
  art.width = w;
  art.height = h;
  art.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      glm::vec3 rgb(1.0f);
      float alpha = 1.0f;
      texel((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
            (static_cast<float>(y) + 0.5f) / static_cast<float>(h), rgb, alpha);
      std::uint8_t* px = &art.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      px[0] = byte(rgb.r);
      px[1] = byte(rgb.g);
      px[2] = byte(rgb.b);
      px[3] = byte(alpha);
    }
  }
  return art;
}

// A surface's side: at 8 m a repeat (the asphalt), 3 cm a texel. Repeats are long because
// each is a tile the painter draws: the town's grass, roads and pavements are a few
// thousand square metres in view.
constexpr int kSurfaceTexels = 256;

// A texel's own grain: the noise's lattice values themselves, one a texel (white noise
// that tiles with the picture).
float texel_grain(float u, float v, int texels) {
  const float n = static_cast<float>(texels);
  return tiling_noise(u * n - 0.5f, v * n - 0.5f, texels);
}

// Fine grain, gravel a little lighter or darker than the binder, lighter stones, and
// broad, faint patches where the road is older.
SpriteArt asphalt() {
  return draw("ground:asphalt", kSurfaceTexels, kSurfaceTexels,
              [](float u, float v, glm::vec3& rgb, float&) {
                const float grain = texel_grain(u, v, kSurfaceTexels);
                const float gravel = tiling_noise(u * 96.0f, v * 96.0f, 96);
                const float patch = fractal(u, v, 4, 2);
                const float g = 0.8f + 0.16f * (grain - 0.5f) + 0.1f * (gravel - 0.5f) +
                                0.06f * (patch - 0.5f) + (grain > 0.93f ? 0.08f : 0.0f);
                rgb = glm::vec3(g);
              });
}

// Blades (fine, strong grain), clumps, and broad patches a little yellow where drier.
SpriteArt grass() {
  return draw(
      "ground:grass", kSurfaceTexels, kSurfaceTexels, [](float u, float v, glm::vec3& rgb, float&) {
        const float blade =
            0.5f * (texel_grain(u, v, kSurfaceTexels) + tiling_noise(u * 128.0f, v * 128.0f, 128));
        const float clump = fractal(u, v, 16, 3);
        const float dry = fractal(u, v, 4, 2);
        const float g = 0.78f + 0.22f * (blade - 0.5f) + 0.14f * (clump - 0.5f);
        const float yellow = 0.12f * std::max(0.0f, dry - 0.5f);
        rgb = glm::vec3(g * (1.0f + yellow), g, g * (1.0f - yellow));
      });
}

// Eight rows of eight slabs a repeat, every other row shifted by half a slab; each slab a
// shade of its own, dark joints, a slightly worn rim and fine grain.
SpriteArt slabs() {
  return draw("ground:slabs", kSurfaceTexels, kSurfaceTexels,
              [](float u, float v, glm::vec3& rgb, float&) {
                constexpr float kSlabs = 8.0f;
                const float row = std::floor(v * kSlabs);
                const float along = u * kSlabs + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
                const float column = std::fmod(std::floor(along), kSlabs);
                // Distance to the slab's nearest edge, in texels.
                const float fx = along - std::floor(along), fy = v * kSlabs - row;
                const float texels = kSurfaceTexels / kSlabs;
                const float edge = std::min({fx, 1.0f - fx, fy, 1.0f - fy}) * texels;
                const float shade = tiling_noise(column + 0.5f, row + 0.5f, 8);
                const float grain = texel_grain(u, v, kSurfaceTexels);
                float g = 0.86f + 0.1f * (shade - 0.5f) + 0.08f * (grain - 0.5f);
                g -= 0.06f * (1.0f - smoothstep(1.0f, 3.0f, edge));
                if (edge < 0.8f) g = 0.6f;
                rgb = glm::vec3(g);
              });
}

// White paint over `duty` of each repeat along u (centred), its edges and ends ragged by
// up to `ragged` texels, worn through in spots. Along u it tiles; across (v) it does not need to.
SpriteArt line(const char* look, int w, int h, float duty, float ragged) {
  return draw(look, w, h, [=](float u, float v, glm::vec3&, float& alpha) {
    const float x = u * static_cast<float>(w), y = v * static_cast<float>(h);
    // How far in from the paint's edges, in texels; the edges wander along the line.
    const float wander_edge = tiling_noise(u * 24.0f, v < 0.5f ? 0.5f : 7.5f, 24);
    float across = std::min(y, static_cast<float>(h) - y) - 0.5f - ragged * wander_edge;
    if (duty < 1.0f) {
      const float lo = 0.5f - duty / 2.0f, hi = 0.5f + duty / 2.0f;
      const float wander_end = tiling_noise(u < 0.5f ? 2.5f : 9.5f, v * 12.0f, 24);
      const float along = std::min(u - lo, hi - u) * static_cast<float>(w) - ragged * wander_end;
      across = std::min(across, along);
    }
    const float wear = fractal(u, y / static_cast<float>(w), 16, 2);
    const float speck = tiling_noise(x * 0.5f, y * 0.5f, w / 2);
    alpha = std::clamp(across * 0.8f, 0.0f, 1.0f) * (1.0f - 0.75f * smoothstep(0.6f, 0.72f, wear)) *
            (0.9f + 0.1f * speck);
  });
}

}  // namespace

// A line's texels are about 2 cm along; a fine line (0.12 to 0.15 m) gets 16 across,
// a zebra's bars (3 m) 64.
std::optional<GroundLook> ground_look(std::string_view texture) {
  if (texture == "asphalt") return GroundLook{8.0f, true, kSurfaceTexels, kSurfaceTexels};
  if (texture == "grass") return GroundLook{16.0f, true, kSurfaceTexels, kSurfaceTexels};
  if (texture == "slabs") return GroundLook{4.8f, true, kSurfaceTexels, kSurfaceTexels};
  if (texture == "paint") return GroundLook{6.0f, false, 256, 16};
  if (texture == "dashes") return GroundLook{6.0f, false, 256, 16};
  if (texture == "zebra") return GroundLook{1.0f, false, 64, 64};
  return std::nullopt;
}

SpriteArt half_size(const SpriteArt& art) {
  const int w = std::max(1, art.width / 2), h = std::max(1, art.height / 2);
  const int sx = art.width / w, sy = art.height / h;  // 2, or 1 once a side is 1
  SpriteArt out;
  out.look = art.look;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int j = 0; j < sy; ++j) {
          for (int i = 0; i < sx; ++i) {
            sum +=
                art.rgba[((static_cast<std::size_t>(y) * sy + j) * art.width + x * sx + i) * 4 + c];
          }
        }
        const int n = sx * sy;
        out.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
            static_cast<std::uint8_t>((sum + n / 2) / n);
      }
    }
  }
  return out;
}

std::vector<SpriteArt> make_ground_art(std::string_view texture) {
  std::vector<SpriteArt> levels;
  const auto look = ground_look(texture);
  if (!look) return levels;
  const int w = look->width, h = look->height;
  if (texture == "asphalt") levels.push_back(asphalt());
  if (texture == "grass") levels.push_back(grass());
  if (texture == "slabs") levels.push_back(slabs());
  if (texture == "paint") levels.push_back(line("ground:paint", w, h, 1.0f, 2.0f));
  if (texture == "dashes") levels.push_back(line("ground:dashes", w, h, 0.5f, 2.0f));
  if (texture == "zebra") levels.push_back(line("ground:zebra", w, h, 0.5f, 3.0f));
  while (levels.back().width > 1 || levels.back().height > 1) {
    levels.push_back(half_size(levels.back()));
  }
  return levels;
}

}  // namespace lp
