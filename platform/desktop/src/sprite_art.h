// Sprite art: the pictures the project draws in code for the sprite names
// the scenes give (no image files are shipped).
//
// Every sprite is white with an alpha mask and some grey shading, so that
// an Image's colour tints it. A name is matched, case-insensitively, by the
// first rule of this table whose word it contains:
//   "logo"                      the game's logo: a learner's plate in a steering wheel
//   "bay", "junction"           pictures, from above: a car in a parking bay; a car
//                               at a crossroads' stop line, its light on red
//                               (these three in their own colours)
//   "vehicle"                   a car from above, nose up, white: the Image's
//                               colour is its paint
//   "emoji"                     a face just hit (eyes screwed up, mouth open)
//   "background", "bg"          full-rect vertical gradient
//   "arrow"                     block arrow (left for names with "left",
//                               "prev" or "back"; "up", "down" likewise)
//   "btn", "button"             button: rounded, with a darker lip below
//   "panel", "popup", "frame",
//   "window", "card", "bar"     rounded panel
//   "circle", "dot", "round"    disc
//   "steering" (a steering wheel), "clock", "coin", "star", "lock", "play",
//   "pause", "close", "cross", "check",
//   "tick", "gear", "setting", "sound", "music", "speaker", "volume",
//   "home", "plus", "add", "minus", "heart", "life"   icons
//   "dial", "gauge" are discs too ("player" is never the play icon)
// The empty name is a plain rectangle; any other name a rounded rectangle.
// A colour word among the name's words (red, green, blue, yellow, orange,
// purple, grey, black; "GreenBtn", "start_button_red") paints it that colour.
// Panels and buttons are nine-sliced (their corners keep their size);
// icons keep their aspect, centred in the Rect; the rest stretch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

enum class SpriteFit {
  kStretch,    // fills the Rect
  kNineSlice,  // corners of `border` texture pixels shown `border_ref` reference pixels wide
  kContain,    // keeps its aspect, centred
};

struct SpriteArt {
  std::string look;  // which rule drew it ("button", "star", "rounded"), for tests and logs
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
  SpriteFit fit = SpriteFit::kStretch;
  int border = 0;           // kNineSlice: texture pixels
  float border_ref = 0.0f;  // kNineSlice: reference pixels
};

SpriteArt make_sprite_art(std::string_view name);

// The stripe pattern a Mesh's `texture` names (see platform/media/mesh.h):
// "arrows" gives chevrons pointing along +u, any other name plain bars.
// Repeats horizontally; white on transparent.
SpriteArt make_stripe_art(std::string_view pattern);

// The window icon: a learner's plate (a red L on a white rounded square).
SpriteArt make_icon_art(int size);

}  // namespace lp
