#include "platform/desktop/src/ground_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/desktop/src/stripe_atlas.h"

namespace lp::test {
namespace {

int at(const SpriteArt& art, int x, int y, int c) {
  return art.rgba[(static_cast<std::size_t>(y) * art.width + x) * 4 + c];
}

// How much neighbouring columns x and x + 1 (rows y and y + 1 with `rows`) differ, on
// average over the other axis and the four channels.
double step(const SpriteArt& art, int i, bool rows) {
  const int n = rows ? art.width : art.height;
  const int next = (i + 1) % (rows ? art.height : art.width);
  double sum = 0;
  for (int j = 0; j < n; ++j) {
    for (int c = 0; c < 4; ++c) {
      sum += rows ? std::abs(at(art, j, i, c) - at(art, j, next, c))
                  : std::abs(at(art, i, j, c) - at(art, next, j, c));
    }
  }
  return sum / (4.0 * n);
}

// A texture tiles when the step from its last column to its first (the seam two repeats
// meet at) is no bigger than the steps between its columns inside: the grain runs on.
// Surfaces tile both ways; lines along u, where they repeat.
TEST(GroundArt, EveryTextureRunsOnAcrossItsSeams) {
  for (const char* name : {"asphalt", "grass", "slabs", "paint", "dashes", "zebra"}) {
    SCOPED_TRACE(name);
    const auto look = ground_look(name);
    ASSERT_TRUE(look);
    const std::vector<SpriteArt> levels = make_ground_art(name);
    ASSERT_FALSE(levels.empty());
    const SpriteArt& art = levels.front();
    EXPECT_EQ(art.width, look->width);
    EXPECT_EQ(art.height, look->height);
    for (bool rows : {false, true}) {
      if (rows && !look->surface) continue;
      const int n = rows ? art.height : art.width;
      double inside = 0, largest = 0;
      for (int i = 0; i + 1 < n; ++i) {
        inside += step(art, i, rows);
        largest = std::max(largest, step(art, i, rows));
      }
      inside /= n - 1;
      const double seam = step(art, n - 1, rows);
      EXPECT_LE(seam, largest) << (rows ? "bottom to top" : "right to left");
      EXPECT_LE(seam, 2.0 * inside + 1.0) << (rows ? "bottom to top" : "right to left");
    }
  }
  EXPECT_FALSE(ground_look("bars"));
  EXPECT_TRUE(make_ground_art("bars").empty());
}

// Each level is half the one before (a side of 1 stays 1) down to a single texel, and each
// of its texels the mean of the ones it covers: the last is the whole texture's mean.
TEST(GroundArt, MipLevelsHalveAndAverage) {
  for (const char* name : {"asphalt", "paint"}) {
    SCOPED_TRACE(name);
    const std::vector<SpriteArt> levels = make_ground_art(name);
    const int sides = std::max(levels.front().width, levels.front().height);
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(std::log2(sides)) + 1);
    for (std::size_t k = 1; k < levels.size(); ++k) {
      const SpriteArt &up = levels[k - 1], &art = levels[k];
      ASSERT_EQ(art.width, std::max(1, up.width / 2));
      ASSERT_EQ(art.height, std::max(1, up.height / 2));
      const int sx = up.width / art.width, sy = up.height / art.height;
      for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
          for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int j = 0; j < sy; ++j) {
              for (int i = 0; i < sx; ++i) sum += at(up, x * sx + i, y * sy + j, c);
            }
            ASSERT_NEAR(at(art, x, y, c), sum / (sx * sy), 0.5) << k << ": " << x << "," << y;
          }
        }
      }
    }
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);
  }
  // A surface is opaque at every level; it averages to a mid grey, never black or white.
  const std::vector<SpriteArt> asphalt = make_ground_art("asphalt");
  EXPECT_EQ(at(asphalt.back(), 0, 0, 3), 255);
  EXPECT_GT(at(asphalt.back(), 0, 0, 0), 150);
  EXPECT_LT(at(asphalt.back(), 0, 0, 0), 240);
}

TEST(GroundArt, HalfSizeTakesTheMeanOfWhatItCovers) {
  SpriteArt two;
  two.width = 2;
  two.height = 2;
  two.rgba = {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 101, 101, 101, 255};
  const SpriteArt one = half_size(two);
  ASSERT_EQ(one.width, 1);
  ASSERT_EQ(one.height, 1);
  EXPECT_EQ(one.rgba, (std::vector<std::uint8_t>{100, 100, 100, 255}));  // 401 / 4, rounded
  SpriteArt row;
  row.width = 4;
  row.height = 1;
  row.rgba = {10, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 255};
  const SpriteArt half = half_size(row);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{15, 0, 0, 0, 0, 0, 0, 255}));
}

// In the atlas a ground texture's ring repeats the opposite edge where the texture
// repeats (so that smooth scaling at a repeat's edge reads the next repeat, not a seam),
// and its own edge across a line.
TEST(GroundArt, TheAtlasRingsEachLevelWithTheOppositeEdge) {
  StripeAtlas atlas;
  atlas.band("bars");
  for (const char* name : {"slabs", "paint"}) {
    SCOPED_TRACE(name);
    const StripeAtlas::Ground& g = atlas.ground(name);
    const std::vector<SpriteArt> levels = make_ground_art(name);
    ASSERT_EQ(g.levels.size(), levels.size());
    EXPECT_EQ(g.opaque, ground_look(name)->surface);
    for (std::size_t k = 0; k < levels.size(); k += 3) {
      const StripeAtlas::Band& b = g.levels[k];
      const SpriteArt& art = levels[k];
      auto atlas_texel = [&](int x, int y, int c) {
        return atlas.rgba()[(static_cast<std::size_t>(b.y + y) * atlas.width() + b.x + x) * 4 + c];
      };
      for (int c = 0; c < 4; ++c) {
        for (int y = 0; y < b.h; ++y) {
          ASSERT_EQ(atlas_texel(-1, y, c), at(art, b.w - 1, y, c));
          ASSERT_EQ(atlas_texel(b.w, y, c), at(art, 0, y, c));
        }
        const bool wraps = ground_look(name)->surface;
        for (int x = 0; x < b.w; ++x) {
          ASSERT_EQ(atlas_texel(x, -1, c), at(art, x, wraps ? b.h - 1 : 0, c));
          ASSERT_EQ(atlas_texel(x, b.h, c), at(art, x, wraps ? 0 : b.h - 1, c));
        }
      }
    }
  }
  // The gain brings a surface's mean back to its colour; lines are white and keep theirs.
  const StripeAtlas::Ground& asphalt = atlas.ground("asphalt");
  const SpriteArt mean = make_ground_art("asphalt").back();
  EXPECT_NEAR(asphalt.gain.r * at(mean, 0, 0, 0), 255.0f, 0.5f);
  EXPECT_EQ(atlas.ground("paint").gain, glm::vec3(1.0f));
  EXPECT_TRUE(atlas.ground("bars").levels.empty());
}

}  // namespace
}  // namespace lp::test
