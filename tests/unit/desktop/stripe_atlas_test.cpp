#include "platform/desktop/src/stripe_atlas.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/desktop/src/sprite_art.h"

namespace lp::test {
namespace {

std::array<std::uint8_t, 4> texel(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Every pattern shows in the atlas as its own texture did, clamped at its edges:
// the band holds its texels, the ring around it repeats the nearest edge texel,
// and (u, v) 0..1 spans the band exactly - whatever order the patterns came in.
TEST(StripeAtlas, BandsHoldTheirPatternsWithEdgesRepeated) {
  StripeAtlas atlas;
  for (const char* name : {"bars", "arrows", "anything else"}) atlas.band(name);
  for (const char* name : {"bars", "arrows", "anything else"}) {
    SCOPED_TRACE(name);
    const StripeAtlas::Band& b = atlas.band(name);
    const SpriteArt art = make_stripe_art(name);
    ASSERT_EQ(b.w, art.width);
    ASSERT_EQ(b.h, art.height);
    for (int y = -1; y <= b.h; ++y) {
      for (int x = -1; x <= b.w; ++x) {
        const int sx = std::clamp(x, 0, b.w - 1), sy = std::clamp(y, 0, b.h - 1);
        ASSERT_EQ(texel(atlas.rgba(), atlas.width(), b.x + x, b.y + y),
                  texel(art.rgba, art.width, sx, sy))
            << "at " << x << "," << y;
      }
    }
    const glm::vec2 lo = atlas.map(b, {0.0f, 0.0f}), hi = atlas.map(b, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(lo.x * atlas.width(), static_cast<float>(b.x));
    EXPECT_FLOAT_EQ(lo.y * atlas.height(), static_cast<float>(b.y));
    EXPECT_FLOAT_EQ(hi.x * atlas.width(), static_cast<float>(b.x + b.w));
    EXPECT_FLOAT_EQ(hi.y * atlas.height(), static_cast<float>(b.y + b.h));
  }
}

// Plain faces read the white patch: opaque white wherever smooth scaling
// samples around its centre, so the vertex colour shows unchanged.
TEST(StripeAtlas, PlainFacesReadOpaqueWhite) {
  StripeAtlas atlas;
  atlas.band("arrows");
  const StripeAtlas::Band& plain = atlas.plain();
  const glm::vec2 c = atlas.map(plain, {0.5f, 0.5f});
  const int cx = static_cast<int>(c.x * atlas.width()), cy = static_cast<int>(c.y * atlas.height());
  for (int y = cy - 1; y <= cy; ++y) {
    for (int x = cx - 1; x <= cx; ++x) {
      EXPECT_EQ(texel(atlas.rgba(), atlas.width(), x, y),
                (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    }
  }
}

}  // namespace
}  // namespace lp::test
