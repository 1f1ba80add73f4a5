// UiDrawer: the UI over the 3D view, in hierarchy order (later objects on
// top): each active object's Image, then its Slider, then its Text, then
// its children.
//
// Buttons answer the pointer the way phone games' buttons do: a held button
// sinks and darkens, one under the pointer lightens a little, and one that
// is not interactable fades and greys. The look applies to the button's
// whole subtree (its icon and label move with it). Objects' rotations about
// Z and their scales turn and size what they draw (ui_transform.h).
#pragma once

#include <SDL.h>

#include "platform/desktop/src/letterbox.h"
#include "platform/desktop/src/pointer_input.h"
#include "platform/desktop/src/sprite_cache.h"
#include "platform/desktop/src/text_renderer.h"
#include "platform/desktop/src/ui_transform.h"

namespace lp {

class World;
class Object;

class UiDrawer {
 public:
  UiDrawer(SDL_Renderer* renderer, SpriteCache& sprites, TextRenderer& text)
      : renderer_(renderer), sprites_(sprites), text_(text) {}

  void draw(const World& world, const Letterbox& box, const PointerInput& pointer);

 private:
  struct Look {
    float alpha = 1.0f;    // multiplies every colour's alpha
    float shade = 1.0f;    // multiplies colours (pressed)
    float lighten = 0.0f;  // mixes colours toward white (hovered)
    float grey = 0.0f;     // mixes colours toward grey (not interactable)
  };
  void visit(const Object& o, Look look, UiTransform transform);
  Color apply(const Look& look, Color c) const;
  // `px`: output pixels per designed pixel of the slider.
  void draw_slider(const Slider& s, const ScreenRect& r, const Look& look, float px);

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextRenderer& text_;
  Letterbox box_;
  const PointerInput* pointer_ = nullptr;
};

}  // namespace lp
