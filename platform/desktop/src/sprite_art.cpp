#include "platform/desktop/src/sprite_art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <thread>
#include <utility>

#include "platform/ui/sprite_look.h"

namespace lp {

namespace {

// What a shape gives at one point: coverage, and the colour it shows there
// where covered (sprites are grey, so that an Image's colour tints them).
struct Ink {
  float alpha = 0.0f;
  glm::vec3 rgb{1.0f};
};
Ink grey(float g) {
  return {1.0f, glm::vec3(g)};
}
using Shape = std::function<Ink(glm::vec2)>;

// Icons are drawn this many pixels square: sharp up to a third of the
// reference screen's height, and shrunk smoothly below it.
constexpr int kIconPixels = 256;

const Ink kNone{};
const Ink kWhite{1.0f, glm::vec3(1.0f)};

// Pictures of at least this many pixels are drawn in bands of rows on
// several threads: a screen's new sprites all come in its first frame (the
// main menu's took about 20 ms of it on one core).
constexpr int kBandPixels = 16384;
constexpr unsigned kMostBands = 8;

// Draws a shape over a width x height picture with 4x4 samples a pixel.
// Shapes see coordinates in pixels (x right, y down) unless `unit` maps
// them to -1..1 on both axes. A shape is called from several threads at
// once, so it keeps no state of its own.
SpriteArt render(std::string look, int w, int h, const Shape& shape, bool unit) {
  SpriteArt art;
  art.look = std::move(look);
  art.width = w;
  art.height = h;
  art.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  constexpr int kSamples = 4;
  auto sample = [&](int x, int y, int sx, int sy) {
    glm::vec2 p(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
    if (unit) {
      p = {p.x / static_cast<float>(w) * 2.0f - 1.0f, p.y / static_cast<float>(h) * 2.0f - 1.0f};
    }
    return shape(p);
  };
  auto draw_rows = [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < w; ++x) {
        float alpha = 0.0f;
        glm::vec3 rgb(0.0f);
        // The four corner samples first: where they agree the pixel is taken
        // as even (inside or outside a shape, not on an edge), which spares
        // three quarters of the work on most pixels.
        const Ink c00 = sample(x, y, 0, 0), c30 = sample(x, y, 3, 0);
        const Ink c03 = sample(x, y, 0, 3), c33 = sample(x, y, 3, 3);
        auto same = [](const Ink& a, const Ink& b) { return a.alpha == b.alpha && a.rgb == b.rgb; };
        if (same(c00, c30) && same(c00, c03) && same(c00, c33)) {
          alpha = c00.alpha * kSamples * kSamples;
          rgb = alpha * c00.rgb;
        } else {
          for (int sy = 0; sy < kSamples; ++sy) {
            for (int sx = 0; sx < kSamples; ++sx) {
              const Ink ink = sample(x, y, sx, sy);
              alpha += ink.alpha;
              rgb += ink.alpha * ink.rgb;
            }
          }
        }
        const float n = kSamples * kSamples;
        const float a = alpha / n;
        const glm::vec3 c = alpha > 0.0f ? rgb / alpha : glm::vec3(1.0f);
        auto byte = [](float v) {
          return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        std::uint8_t* px = &art.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(x)) *
                                     4];
        px[0] = byte(c.r);
        px[1] = byte(c.g);
        px[2] = byte(c.b);
        px[3] = byte(a);
      }
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int bands = static_cast<int>(
      std::clamp<long>(static_cast<long>(w) * h / kBandPixels, 1, std::min(cores, kMostBands)));
  {
    std::vector<std::jthread> others;
    for (int b = 1; b < bands; ++b)
      others.emplace_back(draw_rows, h * b / bands, h * (b + 1) / bands);
    draw_rows(0, h / bands);
  }  // the other bands are joined here
  return art;
}

// Signed distance to a rounded box of half-size `half` and corner radius r.
float rounded_box(glm::vec2 p, glm::vec2 half, float r) {
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment_distance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

// Even-odd point-in-polygon test.
template <std::size_t N>
bool in_polygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
  bool in = false;
  for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
      in = !in;
    }
  }
  return in;
}

Ink solid(bool inside) {
  return inside ? kWhite : kNone;
}

// A rounded rectangle sprite, nine-sliced. `lip` texture pixels at the
// bottom are shaded darker, as a button's edge.
SpriteArt rounded_sprite(std::string look, int radius, float radius_ref, int lip) {
  const int size = radius * 3;
  const glm::vec2 half(size * 0.5f);
  SpriteArt art = render(
      std::move(look), size, size,
      [&](glm::vec2 p) {
        const glm::vec2 c = p - half;
        if (rounded_box(c, half, static_cast<float>(radius)) > 0.0f) return kNone;
        if (lip > 0 && p.y > static_cast<float>(size - lip)) return grey(0.72f);
        // A thin lighter band under the top edge reads as a bevel.
        if (lip > 0 && p.y < 3.0f) return kWhite;
        return grey(lip > 0 ? 0.95f : 1.0f);
      },
      false);
  art.fit = SpriteFit::kNineSlice;
  art.border = radius;
  art.border_ref = radius_ref;
  return art;
}

enum class Direction { kRight, kLeft, kUp, kDown };

glm::vec2 turn(glm::vec2 p, Direction d) {
  // Maps a point so that a shape drawn pointing right points `d`.
  switch (d) {
    case Direction::kRight:
      return p;
    case Direction::kLeft:
      return {-p.x, p.y};
    case Direction::kUp:
      return {-p.y, p.x};
    case Direction::kDown:
      return {p.y, -p.x};
  }
  return p;
}

Shape arrow_shape(Direction d) {
  return [d](glm::vec2 q) {
    const glm::vec2 p = turn(q, d);
    const bool shaft = std::abs(p.y) < 0.26f && p.x > -0.82f && p.x < 0.12f;
    const std::array<glm::vec2, 3> head = {{{0.05f, -0.72f}, {0.88f, 0.0f}, {0.05f, 0.72f}}};
    return solid(shaft || in_polygon(p, head));
  };
}

// A shape's outline: what lies inside it and outside the same shape at `inner` of its size
// about `middle`, so that a state can show hollow and filled - a change of shape, not only of
// colour.
Shape hollow(Shape whole, glm::vec2 middle, float inner) {
  return [whole = std::move(whole), middle, inner](glm::vec2 q) {
    return solid(whole(q).alpha > 0.0f && whole(middle + (q - middle) / inner).alpha == 0.0f);
  };
}

// An indicator that blinks shows its arrow hollow and dark, then filled and lit.
Shape arrow_outline_shape(Direction d) {
  return hollow(arrow_shape(d), turn({0.03f, 0.0f}, d), 0.55f);  // between the tail and the tip
}

Shape icon_shape(std::string_view icon) {
  if (icon == "circle") return [](glm::vec2 p) { return solid(glm::length(p) < 0.94f); };
  if (icon == "coin") {
    // A rim, a groove inside it and a star struck in the middle, shaded so
    // that the Image's gold shows light and dark metal.
    std::array<glm::vec2, 10> star;
    for (int i = 0; i < 10; ++i) {
      const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
      const float r = i % 2 == 0 ? 0.48f : 0.2f;
      star[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a) + 0.03f};
    }
    return [star](glm::vec2 p) {
      const float r = glm::length(p);
      if (r >= 0.94f) return kNone;
      if (r > 0.8f) return grey(0.72f);
      if (r > 0.68f && r < 0.74f) return grey(0.62f);
      if (in_polygon(p, star)) return grey(0.7f);
      return kWhite;
    };
  }
  if (icon == "clock") {
    // A face with a rim, twelve marks and the hands at ten past ten.
    return [](glm::vec2 p) {
      const float r = glm::length(p);
      if (r >= 0.94f) return kNone;
      const Ink ink = grey(0.2f);
      if (r > 0.8f) return ink;
      const float a = std::atan2(p.y, p.x);
      const float mark =
          std::fmod(a + glm::two_pi<float>() + glm::pi<float>() / 12.0f, glm::pi<float>() / 6.0f);
      if (r > 0.62f && r < 0.74f && mark < 0.12f) return ink;
      const float hands = std::min(segment_distance(p, {0.0f, 0.0f}, {0.36f, -0.2f}),
                                   segment_distance(p, {0.0f, 0.0f}, {-0.2f, -0.58f}));
      if (hands < 0.07f || r < 0.1f) return ink;
      return kWhite;
    };
  }
  if (icon == "wheel") {
    // A steering wheel: a thick rim, a hub and three spokes (left, right, down).
    return [](glm::vec2 p) {
      const float r = glm::length(p);
      if (r >= 0.95f) return kNone;
      if (r > 0.74f) return r > 0.9f || r < 0.78f ? grey(0.75f) : kWhite;
      if (r < 0.24f) return r < 0.12f ? grey(0.6f) : kWhite;
      const float d = std::min({segment_distance(p, {0.0f, 0.0f}, {-0.8f, -0.08f}),
                                segment_distance(p, {0.0f, 0.0f}, {0.8f, -0.08f}),
                                segment_distance(p, {0.0f, 0.0f}, {0.0f, 0.8f})});
      return d < 0.11f ? grey(0.88f) : kNone;
    };
  }
  if (icon == "star") {
    std::array<glm::vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
      const float a = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
      const float r = i % 2 == 0 ? 0.95f : 0.42f;
      v[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a) + 0.06f};
    }
    return [v](glm::vec2 p) { return solid(in_polygon(p, v)); };
  }
  if (icon == "play") {
    return [](glm::vec2 p) {
      const std::array<glm::vec2, 3> t = {{{-0.5f, -0.78f}, {0.82f, 0.0f}, {-0.5f, 0.78f}}};
      return solid(in_polygon(p, t));
    };
  }
  if (icon == "pause") {
    return [](glm::vec2 p) {
      return solid(std::abs(p.y) < 0.75f && std::abs(std::abs(p.x) - 0.38f) < 0.17f);
    };
  }
  if (icon == "close") {
    return [](glm::vec2 p) {
      const float d = std::min(segment_distance(p, {-0.62f, -0.62f}, {0.62f, 0.62f}),
                               segment_distance(p, {-0.62f, 0.62f}, {0.62f, -0.62f}));
      return solid(d < 0.16f);
    };
  }
  if (icon == "check") {
    return [](glm::vec2 p) {
      const float d = std::min(segment_distance(p, {-0.68f, 0.02f}, {-0.2f, 0.5f}),
                               segment_distance(p, {-0.2f, 0.5f}, {0.7f, -0.52f}));
      return solid(d < 0.16f);
    };
  }
  if (icon == "lock") {
    return [](glm::vec2 p) {
      if (glm::length(p - glm::vec2(0.0f, 0.36f)) < 0.12f) return kNone;  // keyhole
      const bool body = rounded_box(p - glm::vec2(0.0f, 0.4f), {0.66f, 0.46f}, 0.12f) < 0.0f;
      const float r = glm::length(p - glm::vec2(0.0f, -0.22f));
      const bool shackle = p.y < -0.05f && r > 0.28f && r < 0.46f;
      const bool legs = p.y >= -0.22f && p.y < 0.0f && std::abs(std::abs(p.x) - 0.37f) < 0.09f;
      return solid(body || shackle || legs);
    };
  }
  if (icon == "gear") {
    return [](glm::vec2 p) {
      const float r = glm::length(p);
      if (r < 0.28f) return kNone;
      const float a = std::atan2(p.y, p.x);
      const float tooth = std::cos(a * 8.0f) > 0.3f ? 0.9f : 0.68f;
      return solid(r < tooth);
    };
  }
  if (icon == "speaker") {
    return [](glm::vec2 p) {
      const bool box = p.x > -0.8f && p.x < -0.45f && std::abs(p.y) < 0.28f;
      const std::array<glm::vec2, 4> cone = {
          {{-0.5f, -0.28f}, {0.05f, -0.72f}, {0.05f, 0.72f}, {-0.5f, 0.28f}}};
      const float r = glm::length(p - glm::vec2(0.0f, 0.0f));
      const bool waves = p.x > 0.2f && std::abs(p.y) < p.x * 1.1f &&
                         (std::abs(r - 0.42f) < 0.07f || std::abs(r - 0.72f) < 0.07f);
      return solid(box || in_polygon(p, cone) || waves);
    };
  }
  if (icon == "home") {
    return [](glm::vec2 p) {
      const std::array<glm::vec2, 3> roof = {{{-0.9f, -0.05f}, {0.0f, -0.85f}, {0.9f, -0.05f}}};
      const bool body = p.x > -0.6f && p.x < 0.6f && p.y > -0.1f && p.y < 0.8f;
      const bool door = p.x > -0.17f && p.x < 0.17f && p.y > 0.3f;
      return solid((in_polygon(p, roof) || body) && !door);
    };
  }
  if (icon == "plus") {
    return [](glm::vec2 p) {
      return solid((std::abs(p.x) < 0.17f && std::abs(p.y) < 0.75f) ||
                   (std::abs(p.y) < 0.17f && std::abs(p.x) < 0.75f));
    };
  }
  if (icon == "minus") {
    return [](glm::vec2 p) { return solid(std::abs(p.y) < 0.17f && std::abs(p.x) < 0.75f); };
  }
  // heart: (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, y up, scaled into the square
  return [](glm::vec2 q) {
    const float x = q.x * 1.25f, y = -(q.y * 1.25f) + 0.15f;
    const float a = x * x + y * y - 1.0f;
    return solid(a * a * a - x * x * y * y * y <= 0.0f);
  };
}

// A face that has just been hit: screwed-up eyes (> <) and a round open mouth, in dark ink on
// a white disc that the Image's colour paints.
Ink ouch_face(glm::vec2 p) {
  if (glm::length(p) >= 0.94f) return kNone;
  const Ink ink = grey(0.16f);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 tip(side * 0.2f, -0.25f), out(side * 0.55f, 0.0f);
    const float d = std::min(segment_distance(p, tip, {out.x, -0.45f}),
                             segment_distance(p, tip, {out.x, -0.05f}));
    if (d < 0.07f) return ink;
  }
  const float mouth = glm::length((p - glm::vec2(0.0f, 0.42f)) / glm::vec2(0.26f, 0.22f));
  if (mouth < 1.0f) return mouth > 0.55f ? ink : grey(0.45f);
  return kWhite;
}

Ink rgb(float r, float g, float b) {
  return {1.0f, glm::vec3(r, g, b)};
}

// A learner's plate: white with a red rim and a red L, in -1..1 (the window icon's too).
Ink learner_plate(glm::vec2 c) {
  const float box = rounded_box(c, {0.94f, 0.94f}, 0.22f);
  if (box > 0.0f) return kNone;
  const Ink red = rgb(0.84f, 0.13f, 0.15f);
  if (box > -0.09f) return red;  // the plate's red rim
  const bool stem = c.x > -0.46f && c.x < -0.1f && c.y > -0.58f && c.y < 0.58f;
  const bool foot = c.x > -0.46f && c.x < 0.5f && c.y > 0.24f && c.y < 0.58f;
  return stem || foot ? red : kWhite;
}

// The game's logo: a learner's plate held in a steering wheel's rim.
Ink logo(glm::vec2 p) {
  const float r = glm::length(p);
  if (r >= 0.97f) return kNone;
  const Ink rim = rgb(0.16f, 0.2f, 0.27f);
  if (r > 0.8f) return r > 0.93f || r < 0.84f ? rim : rgb(0.3f, 0.36f, 0.45f);
  // Three spokes from the rim to the plate: left, right, down.
  const float spoke = std::min({segment_distance(p, {-0.8f, 0.1f}, {-0.4f, 0.1f}),
                                segment_distance(p, {0.8f, 0.1f}, {0.4f, 0.1f}),
                                segment_distance(p, {0.0f, 0.8f}, {0.0f, 0.45f})});
  if (spoke < 0.09f) return rim;
  const glm::vec2 plate = p / 0.52f;
  if (std::max(std::abs(plate.x), std::abs(plate.y)) < 1.0f) return learner_plate(plate);
  return kNone;
}

// A car seen from above, nose up, in a box of half-size `half` about `at`: body, windscreen,
// rear window and roof.
Ink car_from_above(glm::vec2 p, glm::vec2 at, glm::vec2 half, glm::vec3 paint) {
  const glm::vec2 q = (p - at) / half;  // -1..1 over the car
  if (rounded_box(q, {1.0f, 1.0f}, 0.35f) > 0.0f) return kNone;
  const Ink glass = rgb(0.16f, 0.24f, 0.33f);
  if (std::abs(q.x) < 0.72f && q.y > -0.5f && q.y < -0.18f) return glass;  // windscreen
  if (std::abs(q.x) < 0.68f && q.y > 0.45f && q.y < 0.62f) return glass;   // rear window
  if (std::abs(q.x) < 0.7f && q.y >= -0.18f && q.y <= 0.45f) return {1.0f, paint * 0.85f};
  return {1.0f, paint};
}

// A car from above, nose up, white to take the Image's colour as its paint.
Ink car_picture(glm::vec2 p) {
  return car_from_above(p, {0.0f, 0.0f}, {0.5f, 0.92f}, glm::vec3(1.0f));
}

// The parking mode's picture: a car reversed into the middle bay of three, from above.
Ink bay_picture(glm::vec2 p) {
  if (rounded_box(p, {0.96f, 0.96f}, 0.16f) > 0.0f) return kNone;
  const Ink line = rgb(0.95f, 0.95f, 0.9f);
  // Bay lines: the back line and four dividers, the bays opening downwards.
  const bool back = p.y > -0.72f && p.y < -0.64f && std::abs(p.x) < 0.86f;
  bool divider = false;
  for (float x : {-0.86f, -0.3f, 0.3f, 0.86f}) {
    divider = divider || (std::abs(p.x - x) < 0.04f && p.y > -0.72f && p.y < 0.3f);
  }
  if (back || divider) return line;
  const Ink car = car_from_above(p, {0.0f, -0.2f}, {0.2f, 0.36f}, {0.9f, 0.22f, 0.27f});
  if (car.alpha > 0.0f) return car;
  const Ink parked = car_from_above(p, {-0.58f, -0.22f}, {0.19f, 0.34f}, {0.55f, 0.6f, 0.68f});
  if (parked.alpha > 0.0f) return parked;
  // A guide arrow on the lane below, pointing into the bay.
  const std::array<glm::vec2, 3> head = {{{-0.14f, 0.62f}, {0.0f, 0.44f}, {0.14f, 0.62f}}};
  if (in_polygon(p, head) || (std::abs(p.x) < 0.045f && p.y > 0.6f && p.y < 0.82f)) {
    return rgb(1.0f, 0.82f, 0.25f);
  }
  return rgb(0.29f, 0.31f, 0.35f);
}

// The traffic school's picture: a crossroads from above, a car waiting at its stop line and
// the light beside it on red.
Ink junction_picture(glm::vec2 p) {
  if (rounded_box(p, {0.96f, 0.96f}, 0.16f) > 0.0f) return kNone;
  const bool road = std::abs(p.x) < 0.36f || std::abs(p.y) < 0.36f;
  if (!road) {
    // Grass with the pavement's edge along the roads.
    const float edge = std::min(std::abs(std::abs(p.x) - 0.36f), std::abs(std::abs(p.y) - 0.36f));
    return edge < 0.05f ? rgb(0.78f, 0.78f, 0.74f) : rgb(0.42f, 0.6f, 0.31f);
  }
  const Ink car = car_from_above(p, {0.17f, 0.66f}, {0.13f, 0.23f}, {0.9f, 0.22f, 0.27f});
  if (car.alpha > 0.0f) return car;
  const Ink line = rgb(0.95f, 0.95f, 0.9f);
  // The stop line across the car's half of the road, and dashed centre lines away from the
  // crossing.
  if (p.y > 0.38f && p.y < 0.43f && p.x > 0.0f && p.x < 0.36f) return line;
  const bool along_y =
      std::abs(p.x) < 0.025f && std::abs(p.y) > 0.42f && std::fmod(std::abs(p.y), 0.2f) < 0.11f;
  const bool along_x =
      std::abs(p.y) < 0.025f && std::abs(p.x) > 0.42f && std::fmod(std::abs(p.x), 0.2f) < 0.11f;
  if (along_y || along_x) return line;
  return rgb(0.29f, 0.31f, 0.35f);
}

// The light at the junction's corner, drawn over the picture: a housing and its red lamp.
Ink junction_with_light(glm::vec2 p) {
  const glm::vec2 at(0.56f, 0.5f);
  if (rounded_box(p - at, {0.09f, 0.2f}, 0.04f) < 0.0f) {
    if (glm::length(p - (at + glm::vec2(0.0f, -0.1f))) < 0.06f) return rgb(0.95f, 0.2f, 0.2f);
    if (glm::length(p - (at + glm::vec2(0.0f, 0.1f))) < 0.06f) return rgb(0.2f, 0.22f, 0.2f);
    return rgb(0.1f, 0.1f, 0.12f);
  }
  return junction_picture(p);
}

bool has(std::string_view name, std::string_view word) {
  return name.find(word) != std::string_view::npos;
}

// Road signs for the rules the traffic school teaches: a plate (white, so
// the Image's colour paints it) with its symbol in dark ink. `kind` is one
// of "turn", "stop", "lights", "zebra", "double", "speed"; any other is a
// plain plate.
Shape sign_shape(std::string_view kind) {
  const Ink ink = grey(0.16f);
  if (kind == "turn") {  // round, an arrow turning left
    return [ink](glm::vec2 p) {
      if (glm::length(p) >= 0.94f) return kNone;
      const std::array<glm::vec2, 3> head = {{{-0.7f, -0.15f}, {-0.25f, -0.55f}, {-0.25f, 0.25f}}};
      const bool stem = segment_distance(p, {0.25f, 0.62f}, {0.25f, -0.15f}) < 0.13f;
      const bool bar = segment_distance(p, {0.25f, -0.15f}, {-0.3f, -0.15f}) < 0.13f;
      return stem || bar || in_polygon(p, head) ? ink : kWhite;
    };
  }
  if (kind == "stop") {  // an octagon with a ring inside its edge and a bar across
    auto octagon = [](float r) {
      std::array<glm::vec2, 8> v;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const float a = glm::pi<float>() * (static_cast<float>(i) + 0.5f) / 4.0f;
        v[i] = {r * std::cos(a), r * std::sin(a)};
      }
      return v;
    };
    return
        [plate = octagon(0.95f), ring = octagon(0.84f), inside = octagon(0.74f), ink](glm::vec2 p) {
          if (!in_polygon(p, plate)) return kNone;
          const bool band = in_polygon(p, ring) && !in_polygon(p, inside);
          const bool bar = std::abs(p.y) < 0.16f && std::abs(p.x) < 0.5f;
          return band || bar ? ink : kWhite;
        };
  }
  if (kind == "lights") {  // a square plate, a dark housing with three lamps
    return [ink](glm::vec2 p) {
      if (rounded_box(p, {0.92f, 0.92f}, 0.18f) >= 0.0f) return kNone;
      if (rounded_box(p, {0.36f, 0.82f}, 0.16f) >= 0.0f) return kWhite;
      for (float y : {-0.52f, 0.0f, 0.52f}) {
        if (glm::length(p - glm::vec2(0.0f, y)) < 0.2f) return kWhite;
      }
      return ink;
    };
  }
  if (kind == "zebra") {  // a warning triangle over the crossing's stripes
    const std::array<glm::vec2, 3> plate = {{{0.0f, -0.92f}, {0.96f, 0.8f}, {-0.96f, 0.8f}}};
    return [plate, ink](glm::vec2 p) {
      if (!in_polygon(p, plate)) return kNone;
      const bool stripes =
          p.y > 0.2f && p.y < 0.6f && std::abs(p.x) < 0.5f && std::fmod(p.x + 0.5f, 0.25f) < 0.13f;
      return stripes ? ink : kWhite;
    };
  }
  if (kind == "speed") {  // round, a broad ring inside its edge, as limits are signed
    return [ink](glm::vec2 p) {
      const float r = glm::length(p);
      if (r >= 0.94f) return kNone;
      return r > 0.7f ? ink : kWhite;
    };
  }
  if (kind == "double") {  // a square plate, two lines side by side
    return [ink](glm::vec2 p) {
      if (rounded_box(p, {0.92f, 0.92f}, 0.18f) >= 0.0f) return kNone;
      const bool lines = std::abs(p.y) < 0.7f && std::abs(std::abs(p.x) - 0.22f) < 0.09f;
      return lines ? ink : kWhite;
    };
  }
  return [](glm::vec2 p) { return rounded_box(p, {0.92f, 0.92f}, 0.18f) < 0.0f ? kWhite : kNone; };
}

SpriteArt shaped_sprite(std::string_view raw_name) {
  std::string name(raw_name);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

  if (name.empty()) {
    SpriteArt art = render(
        "plain", 1, 1, [](glm::vec2) { return kWhite; }, false);
    return art;
  }
  if (name.starts_with("sign_")) {
    const std::string_view kinds[] = {"turn", "stop", "lights", "zebra", "double", "speed"};
    std::string_view kind = "plate";
    for (std::string_view k : kinds) {
      if (has(name, k)) kind = k;
    }
    SpriteArt art =
        render("sign:" + std::string(kind), kIconPixels, kIconPixels, sign_shape(kind), true);
    art.fit = SpriteFit::kContain;
    return art;
  }
  // Pictures in their own colours (the Image's colour, white, leaves them so), and a car whose
  // white paint the Image's colour paints.
  struct Picture {
    const char* word;
    Ink (*shape)(glm::vec2);
  };
  static constexpr Picture kPictures[] = {{"logo", logo},
                                          {"bay", bay_picture},
                                          {"junction", junction_with_light},
                                          {"vehicle", car_picture}};
  for (const Picture& picture : kPictures) {
    if (has(name, picture.word)) {
      SpriteArt art = render(picture.word, kIconPixels, kIconPixels, picture.shape, true);
      art.fit = SpriteFit::kContain;
      return art;
    }
  }
  if (has(name, "emoji")) {
    SpriteArt art = render("emoji", kIconPixels, kIconPixels, ouch_face, true);
    art.fit = SpriteFit::kContain;
    return art;
  }
  if (has(name, "background") || has(name, "bg")) {
    // Lighter at the top, as if lit from above; stretched over the Rect.
    return render(
        "background", 4, 256, [](glm::vec2 p) { return grey(1.0f - 0.22f * (p.y / 256.0f)); },
        false);
  }
  if (has(name, "arrow")) {
    Direction d = Direction::kRight;
    if (has(name, "left") || has(name, "prev") || has(name, "back")) d = Direction::kLeft;
    if (has(name, "up")) d = Direction::kUp;
    if (has(name, "down")) d = Direction::kDown;
    const bool outline = has(name, "outline");
    SpriteArt art = render(outline ? "arrow:outline" : "arrow", kIconPixels, kIconPixels,
                           outline ? arrow_outline_shape(d) : arrow_shape(d), true);
    art.fit = SpriteFit::kContain;
    return art;
  }
  if (has(name, "btn") || has(name, "button")) return rounded_sprite("button", 32, 18.0f, 8);
  for (const char* w : {"panel", "popup", "frame", "window", "card", "bar"}) {
    if (has(name, w)) return rounded_sprite("panel", 32, 22.0f, 0);
  }
  struct IconWord {
    const char* word;
    const char* icon;
  };
  static constexpr IconWord kIcons[] = {
      {"steering", "wheel"},  {"clock", "clock"},    {"circle", "circle"}, {"dot", "circle"},
      {"round", "circle"},    {"dial", "circle"},    {"gauge", "circle"},  {"coin", "coin"},
      {"star", "star"},       {"lock", "lock"},      {"play", "play"},     {"pause", "pause"},
      {"close", "close"},     {"cross", "close"},    {"check", "check"},   {"tick", "check"},
      {"gear", "gear"},       {"setting", "gear"},   {"sound", "speaker"}, {"music", "speaker"},
      {"speaker", "speaker"}, {"volume", "speaker"}, {"home", "home"},     {"plus", "plus"},
      {"add", "plus"},        {"minus", "minus"},    {"heart", "heart"},   {"life", "heart"},
  };
  for (const IconWord& iw : kIcons) {
    // "player" (player1, playerPhoto) names a person, not the play symbol.
    if (has(name, iw.word) && !(iw.word == std::string_view("play") && has(name, "player"))) {
      // "star_outline": a star place not earned, hollow beside the filled ones earned.
      if (iw.word == std::string_view("star") && has(name, "outline")) {
        SpriteArt art = render("star:outline", kIconPixels, kIconPixels,
                               hollow(icon_shape("star"), {0.0f, 0.1f}, 0.5f), true);
        art.fit = SpriteFit::kContain;
        return art;
      }
      SpriteArt art = render(iw.icon, kIconPixels, kIconPixels, icon_shape(iw.icon), true);
      art.fit = SpriteFit::kContain;
      return art;
    }
  }
  return rounded_sprite("rounded", 24, 12.0f, 0);
}

}  // namespace

SpriteArt make_sprite_art(std::string_view name) {
  SpriteArt art = shaped_sprite(name);
  // A colour word in the name ("GreenBtn", "start_button_red") paints the
  // sprite that colour; the Image's colour still tints it on top.
  std::string_view word;
  const Color paint = sprite_paint(name, &word);
  if (word.empty()) return art;
  const float rgb[3] = {paint.r, paint.g, paint.b};
  for (std::size_t i = 0; i < art.rgba.size(); i += 4) {
    for (int ch = 0; ch < 3; ++ch) {
      art.rgba[i + static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(
          static_cast<float>(art.rgba[i + static_cast<std::size_t>(ch)]) * rgb[ch] + 0.5f);
    }
  }
  art.look += ":" + std::string(word);
  return art;
}

SpriteArt make_stripe_art(std::string_view pattern) {
  if (pattern == "arrows") {
    // One chevron per repeat, pointing along +u (right).
    return render(
        "stripes:arrows", 64, 64,
        [](glm::vec2 p) {
          const glm::vec2 q = p / 64.0f;
          const float d = std::min(segment_distance(q, {0.28f, 0.12f}, {0.66f, 0.5f}),
                                   segment_distance(q, {0.66f, 0.5f}, {0.28f, 0.88f}));
          return solid(d < 0.1f);
        },
        false);
  }
  return render(
      "stripes:bars", 64, 4, [](glm::vec2 p) { return solid(p.x < 32.0f); }, false);
}

SpriteArt make_icon_art(int size) {
  const float s = static_cast<float>(size);
  return render(
      "icon", size, size,
      [s](glm::vec2 p) { return learner_plate(p / s * 2.0f - glm::vec2(1.0f)); }, false);
}

}  // namespace lp
