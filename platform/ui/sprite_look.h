// What a sprite's name says of its look, for code that reasons about the UI
// without drawing it (the contrast survey). The desktop's sprite art
// (platform/desktop/src/sprite_art.h) draws by the same rules and takes its
// colour words from here.
#pragma once

#include <string_view>

#include "platform/ui/ui_codecs.h"

namespace lp {

enum class SpriteRole {
  kPlate,  // stretched over its Rect behind what it holds: button, panel, bar, background,
           // plain or rounded rectangle
  kIcon,   // a symbol or a picture, kept to its aspect: an arrow, a star, a sign, a logo
};
SpriteRole sprite_role(std::string_view name);
// An icon that is a disc filling its square: a dot, a dial, a coin, a clock's face, a face.
bool sprite_is_disc(std::string_view name);

// The colour a colour word among the name's words paints the sprite (red, green, blue,
// yellow, orange, purple, grey, black; "GreenBtn", "start_button_red"); white where none does.
// `word` is set to the word when one does.
Color sprite_paint(std::string_view name, std::string_view* word = nullptr);

// The colour most of the sprite shows before an Image's colour tints it: a picture in its own
// colours (the logo, the parking bay, the junction) shows its edge's; any other its paint.
Color sprite_ink(std::string_view name);

}  // namespace lp
