#include "platform/desktop/src/sprite_art.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/sprite_look.h"

namespace lp::test {
namespace {

std::uint8_t alpha_at(const SpriteArt& a, int x, int y) {
  return a.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                 static_cast<std::size_t>(x)) *
                    4 +
                3];
}

TEST(SpriteArt, NamesPickTheirPicture) {
  struct Case {
    const char* name;
    const char* look;
    SpriteFit fit;
  };
  const Case cases[] = {
      {"", "plain", SpriteFit::kStretch},
      {"splash_background", "background", SpriteFit::kStretch},
      {"button", "button", SpriteFit::kNineSlice},
      {"GreenBtn", "button:green", SpriteFit::kNineSlice},
      {"start_button_red", "button:red", SpriteFit::kNineSlice},
      {"PopupPanel", "panel", SpriteFit::kNineSlice},
      {"arrow_left", "arrow", SpriteFit::kContain},
      {"arrow_left_outline", "arrow:outline", SpriteFit::kContain},
      {"NextArrowBtn", "arrow", SpriteFit::kContain},  // the arrow, not a button face
      {"meter_dial", "circle", SpriteFit::kContain},
      {"lock_icon", "lock", SpriteFit::kContain},
      {"steering_wheel_dial", "wheel", SpriteFit::kContain},  // drawn, not a blank dial
      {"clock_dial", "clock", SpriteFit::kContain},           // nor the lock in "clock"
      {"coin", "coin", SpriteFit::kContain},
      {"emoji", "emoji", SpriteFit::kContain},
      {"PlayIcon", "play", SpriteFit::kContain},
      {"player2", "rounded", SpriteFit::kNineSlice},   // a person, not the play symbol
      {"shredded", "rounded", SpriteFit::kNineSlice},  // "red" inside a word is no colour
      {"something_unknown", "rounded", SpriteFit::kNineSlice},
      {"sign_turn", "sign:turn", SpriteFit::kContain},
      {"sign_stop", "sign:stop", SpriteFit::kContain},
      {"sign_lights", "sign:lights", SpriteFit::kContain},
      {"sign_zebra", "sign:zebra", SpriteFit::kContain},
      {"sign_double_line", "sign:double", SpriteFit::kContain},
      {"sign_unknown", "sign:plate", SpriteFit::kContain},
      {"logo", "logo", SpriteFit::kContain},
      {"picture_bay", "bay", SpriteFit::kContain},
      {"coin_bar", "panel", SpriteFit::kNineSlice},  // a bar, not the coin
      {"price_card", "panel", SpriteFit::kNineSlice},
  };
  for (const Case& c : cases) {
    const SpriteArt art = make_sprite_art(c.name);
    EXPECT_EQ(art.look, c.look) << c.name;
    EXPECT_EQ(art.fit, c.fit) << c.name;
    EXPECT_EQ(art.rgba.size(), static_cast<std::size_t>(art.width * art.height * 4)) << c.name;
    // What the UI's own reading of a name (the contrast survey's) takes for an icon is what
    // the art keeps to its aspect; the rest are plates behind what they hold.
    EXPECT_EQ(sprite_role(c.name) == SpriteRole::kIcon, c.fit == SpriteFit::kContain) << c.name;
    const std::string look = c.look;
    const bool disc = look == "circle" || look == "coin" || look == "clock" || look == "emoji";
    EXPECT_EQ(sprite_is_disc(c.name), disc) << c.name;
  }
}

TEST(SpriteArt, RoundedSpritesHaveClearCornersAndSolidMiddles) {
  for (const char* name : {"panel", "button", "unknown"}) {
    const SpriteArt art = make_sprite_art(name);
    ASSERT_GT(art.border, 0) << name;
    EXPECT_LE(art.border * 2, art.width) << name;
    EXPECT_EQ(alpha_at(art, 0, 0), 0) << name;
    EXPECT_EQ(alpha_at(art, art.width - 1, art.height - 1), 0) << name;
    EXPECT_EQ(alpha_at(art, art.width / 2, art.height / 2), 255) << name;
    EXPECT_EQ(alpha_at(art, art.width / 2, 0), 255) << name;  // straight edges run to the border
  }
}

TEST(SpriteArt, ArrowsPointWhereTheirNameSays) {
  const SpriteArt right = make_sprite_art("arrow"), left = make_sprite_art("arrow_left");
  // The head is wide, the shaft narrow: a quarter of the way down from the
  // middle, only the head is there.
  const int w = right.width, low = right.height * 3 / 4;
  EXPECT_GT(alpha_at(right, w * 5 / 8, low), 128);
  EXPECT_EQ(alpha_at(right, w * 3 / 8, low), 0);
  EXPECT_GT(alpha_at(left, w * 3 / 8, low), 128);
  EXPECT_EQ(alpha_at(left, w * 5 / 8, low), 0);
}

// The indicator's dark arrow is hollow where the lit one is filled.
TEST(SpriteArt, AnOutlinedArrowIsHollow) {
  const SpriteArt filled = make_sprite_art("arrow_left"),
                  hollow = make_sprite_art("arrow_left_outline");
  const int mid_x = filled.width * 3 / 8, mid_y = filled.height / 2;
  EXPECT_GT(alpha_at(filled, mid_x, mid_y), 128);
  EXPECT_EQ(alpha_at(hollow, mid_x, mid_y), 0) << "the middle of the head is open";
  // The head's back edge, towards its corner, is drawn in both.
  const int edge_x = filled.width * 465 / 1000, edge_y = filled.height / 5;
  EXPECT_GT(alpha_at(filled, edge_x, edge_y), 128);
  EXPECT_GT(alpha_at(hollow, edge_x, edge_y), 128);
}

TEST(SpriteArt, TheIconIsAnOpaquePlateWithClearCorners) {
  const SpriteArt icon = make_icon_art(64);
  ASSERT_EQ(icon.width, 64);
  EXPECT_EQ(alpha_at(icon, 0, 0), 0);
  EXPECT_EQ(alpha_at(icon, 32, 32), 255);
  // The L's stem is red, the plate around it white.
  const std::uint8_t* stem = &icon.rgba[(32 * 64 + 20) * 4];
  EXPECT_GT(stem[0], 180);
  EXPECT_LT(stem[1], 80);
  const std::uint8_t* plate = &icon.rgba[(20 * 64 + 44) * 4];
  EXPECT_GT(plate[1], 240);
}

}  // namespace
}  // namespace lp::test
